#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "app/MacOnboardingStep.h"
#include "app/MacSidebarSection.h"
#include "platform/UserDefaults.h"

class QListWidget;
class QStackedWidget;
class QAction;
class QToolBar;

namespace tavelo {

class ColorSchemeSource;
class GamepadEditorUndoActions;
class GamepadEditorUndoStack;
class HomeDashboardPage;
class MacKeypadPage;
class MacOnboardingSheet;
class MacScreenActions;
class ReduceMotionSetting;
class SettingsPage;

// The main window: a menu bar (File with Quit, Edit with the window's Undo and Redo), a sidebar of the
// three sections, the selected section's page beside it, and the "Setup Guide" toolbar button. Until the
// user has once finished the guide or left it for the keypad editor, the guide is asked for right after
// the window appears.
class MacContentView : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QLatin1StringView onboardingCompletedKey{"TaveloMac.onboarding.completed.v1"};
    static constexpr QSize minimumWindowSize{840, 620};
    // Wide enough that the Keypad page, beside the sidebar at its ideal width, gets the editor's wide
    // layout (900 points and up) with its sidebars at their default widths.
    static constexpr QSize defaultWindowSize{1180, 760};
    static constexpr int idealSidebarWidth = 210;

    // The keypad editor's animations follow `reduceMotion`; without one they stay on.
    MacContentView(ColorSchemeSource& schemes, MacScreenActions& actions, UserDefaults defaults,
                   const ReduceMotionSetting* reduceMotion = nullptr, QWidget* parent = nullptr);
    ~MacContentView() override;

    std::optional<MacSidebarSection> selectedSection() const { return m_selectedSection; }
    // Selects a section; none shows the home page.
    void showSection(std::optional<MacSidebarSection> section);
    // The title of the page shown: "Home" also when nothing is selected.
    QString detailTitle() const;

    bool hasCompletedOnboarding() const;
    bool isShowingOnboarding() const { return m_isShowingOnboarding; }
    // Presents the guide as a sheet over this window, on its first step unless another is asked for.
    void showOnboarding(MacOnboardingStep step = MacOnboardingStep::welcome);
    // The guide's two ways out: both remember it was finished; opening the editor also shows the keypad.
    void finishOnboarding(bool openEditor);
    // The sheet went away by other means: the guide opens again next time.
    void dismissOnboarding();

    HomeDashboardPage* homePage() const { return m_home; }
    // The other two pages are built when first asked for (their section shown, or a caller wanting
    // them): the window opens on Home, and the Keypad page's editor and setups list are most of the
    // window's cost.
    SettingsPage* settingsPage() const;
    MacKeypadPage* keypadPage() const;
    // The window's undo history, shared by the keypad editor and the server-snapshot steps.
    GamepadEditorUndoStack& undoStack() const { return *m_undoStack; }
    QListWidget* sidebar() const { return m_sidebar; }
    QAction* setupGuideAction() const { return m_setupGuide; }
    // File > Quit (Ctrl+Q): ends the helper as closing its last window does, held input released first.
    QAction* quitAction() const { return m_quit; }
    QAction* undoAction() const;
    QAction* redoAction() const;
    QToolBar* toolbar() const { return m_toolbar; }
    // None until the guide is first shown.
    MacOnboardingSheet* onboardingSheet() const { return m_onboardingSheet; }

    // No menu of tool bars: the tool bar holds the way back to the guide, so it cannot be hidden.
    QMenu* createPopupMenu() override;

signals:
    // The window's content appeared (each time it is shown).
    void contentAppeared();
    void onboardingRequested();
    void selectedSectionChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tab walks the Setup Guide button, the sidebar, then the page shown.
    bool focusNextPrevChild(bool next) override;

private:
    void presentOnboardingIfNeeded();
    // Once the guide closed by a key and this window is active again, the focus it gives back shows its
    // ring, as the keyboard took it there.
    void ringFocusAfterGuide();
    void buildSettingsPage();
    void buildKeypadPage();
    void buildMenuBar();
    void followReduceMotion(const ReduceMotionSetting& setting);
    // The sidebar and the tool bar are plain Qt views: their colours follow the scheme here.
    void restyleChrome();

    ColorSchemeSource& m_schemes;
    MacScreenActions& m_actions;
    UserDefaults m_defaults;
    const ReduceMotionSetting* m_reduceMotion;
    std::optional<MacSidebarSection> m_selectedSection = MacSidebarSection::home;
    bool m_isShowingOnboarding = false;
    bool m_ringsFocusOnReturn = false;  // the guide closed by a key; this window is not yet back

    std::unique_ptr<GamepadEditorUndoStack> m_undoStack;
    GamepadEditorUndoActions* m_undoActions = nullptr;
    QAction* m_quit = nullptr;
    QListWidget* m_sidebar = nullptr;
    QStackedWidget* m_detail = nullptr;
    HomeDashboardPage* m_home = nullptr;
    SettingsPage* m_settings = nullptr;
    MacKeypadPage* m_keypad = nullptr;
    QAction* m_setupGuide = nullptr;
    QToolBar* m_toolbar = nullptr;
    MacOnboardingSheet* m_onboardingSheet = nullptr;
};

}  // namespace tavelo
