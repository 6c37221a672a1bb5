#pragma once

#include <array>

#include "app/InputDeviceAccessProbe.h"
#include "app/MacOnboardingStep.h"
#include "app/MacOnboardingStepColumn.h"
#include "design/widgets/GeistScreenBackground.h"

class QScrollArea;

namespace tavelo {

class GeistButton;
class GeistLabel;
class HeaderIconTile;
class MacOnboardingConnectPage;
class MacOnboardingEditorPage;
class MacOnboardingPermissionsPage;
class MacOnboardingStatusRow;
class MacOnboardingStepRow;
class MacOnboardingWelcomePage;
class MacScreenActions;
class MacStatusPill;

// The setup guide: a header with the step's tile and the progress pill; below it the step list with live
// status rows, beside the scrolling page of the chosen step over a footer with Skip Guide, Back and Next
// or Finish. The step list runs down to the sheet's foot so that it fits even the smallest sheet without
// scrolling. It stores nothing: leaving it is the window's business, through the two signals.
class MacOnboardingView : public GeistScreenBackground {
    Q_OBJECT

public:
    MacOnboardingView(ColorSchemeSource& schemes, MacScreenActions& actions,
                      InputDeviceAccessProbe probe = InputDeviceAccessProbe(), QWidget* parent = nullptr);

    MacOnboardingStep selectedStep() const { return m_selectedStep; }
    void setSelectedStep(MacOnboardingStep step);
    void stepOnboarding(int delta);
    // Next, or Finish on the last step.
    void advanceOnboarding();

    // For tests and accessibility tools.
    MacStatusPill* progressPill() const { return m_progress; }
    MacOnboardingStepColumn* stepColumn() const { return m_stepColumn; }
    MacOnboardingStepRow* stepRow(MacOnboardingStep step) const { return m_stepColumn->stepRow(step); }
    MacOnboardingStatusRow* statusRow(int index) const { return m_stepColumn->statusRow(index); }
    GeistButton* skipButton() const { return m_skip; }
    GeistButton* backButton() const { return m_back; }
    GeistButton* nextButton() const { return m_next; }
    QScrollArea* pageArea() const { return m_pageArea; }
    QWidget* page(MacOnboardingStep step) const { return m_pages[enumPosition(step)]; }
    MacOnboardingWelcomePage* welcomePage() const { return m_welcome; }
    MacOnboardingPermissionsPage* permissionsPage() const { return m_permissions; }
    MacOnboardingConnectPage* connectPage() const { return m_connect; }
    MacOnboardingEditorPage* editorPage() const { return m_editor; }

signals:
    // Leave the guide for the keypad editor.
    void openEditorRequested();
    // Finish, "Skip Guide" or "Finish Guide".
    void completed();
    void selectedStepChanged(tavelo::MacOnboardingStep step);

private:
    QWidget* buildHeader(ColorSchemeSource& schemes);
    QWidget* buildFooter(ColorSchemeSource& schemes);
    void refreshStatus();

    MacScreenActions& m_actions;
    MacOnboardingStep m_selectedStep = MacOnboardingStep::welcome;

    HeaderIconTile* m_stepTile = nullptr;
    MacStatusPill* m_progress = nullptr;
    MacOnboardingStepColumn* m_stepColumn = nullptr;
    QScrollArea* m_pageArea = nullptr;
    std::array<QWidget*, 4> m_pages{};
    MacOnboardingWelcomePage* m_welcome = nullptr;
    MacOnboardingPermissionsPage* m_permissions = nullptr;
    MacOnboardingConnectPage* m_connect = nullptr;
    MacOnboardingEditorPage* m_editor = nullptr;
    GeistButton* m_skip = nullptr;
    GeistButton* m_back = nullptr;
    GeistButton* m_next = nullptr;
};

}  // namespace tavelo
