#pragma once

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "AppFixture.h"
#include "app/MacContentView.h"
#include "app/MacKeypadPage.h"
#include "app/ScreenFit.h"
#include "app/TaveloMacApp.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/canvas/GamepadCanvasColumn.h"
#include "editor/inspector/GamepadInspectorSection.h"
#include "editor/views/GamepadCustomizationEditorView.h"
#include "platform/X11WindowPlacement.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo::test {

// The application's main window as a person meets it: built by the application over a server on
// loopback, at its default size, shown, with the setup guide already finished so no sheet covers it.
// Every click and drag goes to the window under the point as the platform delivers it (hit-testing,
// popups, grabs and application event filters all take part), never to a widget directly.
class MainWindowSession {
public:
    explicit MainWindowSession(quint16 portBase, ServerClock serverRunsOn = ServerClock::manual)
        : m_fixture(portBase, serverRunsOn) {}

    // Shows the window and waits until it is on screen at its default size (cut to the screen, less the
    // frame once a window manager has given one) and the server listens. With `guideFinished` false the
    // setup guide opens by itself, as at a first start.
    bool start(bool guideFinished = true) {
        if (guideFinished && !m_fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true))
            return false;
        m_app = std::make_unique<TaveloMacApp>(m_fixture.environment(), m_fixture.schemes);
        m_window = m_app->openWindow();
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window) && AppFixture::waitRunning(m_app->server(), true) &&
               AppFixture::waitUntil([this] {
                   const QSize fitted =
                       sizeOnScreen(MacContentView::defaultWindowSize,
                                    usableScreenArea(*m_window->screen()).size(), windowFrame(*m_window));
                   // Under Xwayland the window is also cut to the room below where the compositor put it,
                   // reckoned before its frame was known: a little smaller than the frame alone asks.
                   // At a scale such as 1.5 the window manager's pixels may come back a point short.
                   const QSize shortBy = fitted - m_window->size();
                   const bool fractional = m_window->devicePixelRatio() != int(m_window->devicePixelRatio());
                   return m_window->size() == fitted ||
                          (x11ServerIsXwayland() && m_window->size().boundedTo(fitted) == m_window->size()) ||
                          (fractional && shortBy.width() >= 0 && shortBy.width() <= 1 &&
                           shortBy.height() >= 0 && shortBy.height() <= 1);
               });
    }

    // Ends the application as quitting does (what is owed is stored first) and starts it again over the
    // same settings folder, as a person reopening it meets it.
    bool restart() {
        m_app->server().flushPendingSaves();
        m_window = nullptr;
        m_app.reset();
        return start();
    }

    AppFixture& fixture() { return m_fixture; }
    MacControllerServer& server() const { return m_app->server(); }
    MacContentView& window() const { return *m_window; }
    MacKeypadPage& keypadPage() const { return *m_window->keypadPage(); }
    GamepadCustomizationEditor& editor() const { return keypadPage().editor(); }
    GamepadDesignerCanvas& canvas() const {
        return *static_cast<GamepadCanvasColumn*>(keypadPage().editorView().canvasColumn())->canvas();
    }

    // Clicks the sidebar's row of `section`, with `modifiers` held.
    void clickSidebarRow(MacSidebarSection section, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QListWidget* sidebar = m_window->sidebar();
        for (int row = 0; row < sidebar->count(); ++row) {
            QListWidgetItem* item = sidebar->item(row);
            if (item->data(Qt::UserRole).toString() == rawValue(section))
                click(sidebar->viewport(), sidebar->visualItemRect(item).center(), modifiers);
        }
        AppFixture::settleLayouts();
    }

    // Clicks the sidebar's "Keypad" row.
    bool openKeypadPage() {
        clickSidebarRow(MacSidebarSection::gamepad);
        return m_window->selectedSection() == MacSidebarSection::gamepad && keypadPage().isVisible();
    }

    // Presses `key` in the window until `reached` holds, as a person at the keyboard does; false when it
    // does not within 400 presses, far more than the window has stops.
    bool pressUntil(const std::function<bool()>& reached, Qt::Key key = Qt::Key_Tab) const {
        for (int presses = 0; presses < 400 && !reached(); ++presses)
            pressKey(m_window, key);
        return reached();
    }

    // Shows `section` by keys alone: Tab to the sidebar, then the arrows along it.
    bool showSectionByKeys(MacSidebarSection section) const {
        QListWidget* sidebar = m_window->sidebar();
        if (!pressUntil([sidebar] { return QApplication::focusWidget() == sidebar; }))
            return false;
        const auto row = [&](MacSidebarSection s) {
            for (int i = 0; i < sidebar->count(); ++i) {
                if (sidebar->item(i)->data(Qt::UserRole).toString() == rawValue(s))
                    return i;
            }
            return -1;
        };
        const Qt::Key key = row(section) < sidebar->currentRow() ? Qt::Key_Up : Qt::Key_Down;
        const bool shown = pressUntil([&] { return m_window->selectedSection() == section; }, key);
        AppFixture::settleLayouts();
        return shown;
    }

    // A widget as a failure message names it: its class and accessible name.
    static QString describe(const QWidget* widget) {
        if (!widget)
            return QStringLiteral("(none)");
        const QString name = widget->accessibleName();
        return QString::fromLatin1(widget->metaObject()->className()) +
               (name.isEmpty() ? QString() : QStringLiteral(" \"") + name + QLatin1Char('"'));
    }

    // Clicks the middle of a control on the canvas; true once the editor has it as its only selection.
    bool selectControl(const GamepadControlIdentity& id) {
        for (const GamepadResolvedControl& control : canvas().scene().controls) {
            if (control.id != id)
                continue;
            click(&canvas(), (control.center * canvas().scene().displayScale).toPoint());
            AppFixture::settleLayouts();
            return editor().isControlSelectionActive() && editor().selectedControlID() == id &&
                   editor().selectedControlIDs().size() == 1;
        }
        return false;
    }

    // Opens the inspector section `which` that shows with a click on its header, scrolled into view, as a
    // person does; its content once the body has slid open, or null.
    QWidget* openInspectorSection(GamepadInspectorAccordionSection which) const {
        for (GamepadInspectorSection* section : m_window->findChildren<GamepadInspectorSection*>()) {
            if (!section->isVisible() || section->section() != which)
                continue;
            scrollIntoView(section->headerButton());
            if (!section->isOpen())
                click(section->headerButton());
            if (!QTest::qWaitFor([section] { return section->revealedFraction() == 1.0; },
                                 AppFixture::kWaitMs))
                return nullptr;
            AppFixture::settleLayouts();
            if (QWidget* content = section->content())
                scrollIntoView(content);
            return section->isOpen() ? section->content() : nullptr;
        }
        return nullptr;
    }

    // Scrolls every scroll area around `widget` so that it shows, as a person would.
    static void scrollIntoView(QWidget* widget) {
        for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(parent))
                area->ensureWidgetVisible(widget, 0, 0);
        }
    }

    // The top-level windows a person sees: the main window, popovers, menus, sheets. Tooltips come and go
    // with the pointer's pauses and are left out.
    static QList<QWidget*> visibleWindows() {
        QList<QWidget*> visible;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowType() != Qt::ToolTip)
                visible << widget;
        }
        return visible;
    }
    static qsizetype visibleWindowCount() { return visibleWindows().size(); }

    // A left click at `at` (the widget's coordinates) through the window the widget lies in, with
    // `modifiers` held.
    static void click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWindow* window = windowOf(widget);
        QTest::mouseClick(window, Qt::LeftButton, modifiers, widget->mapTo(widget->window(), at));
    }
    static void click(QWidget* widget) { click(widget, widget->rect().center()); }
    // Press, moves on the way, release: one left-button drag as a pointer makes it.
    static void drag(QWidget* widget, QPoint from, QPoint to, int steps = 4) {
        QWindow* window = windowOf(widget);
        const auto place = [widget](QPoint point) { return widget->mapTo(widget->window(), point); };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, place(from));
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(window, place(from + (to - from) * step / steps));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, place(to));
    }

    // Keys typed into whatever has the keyboard focus in the widget's window.
    static void typeText(QWidget* widget, const QString& text) {
        for (const QChar character : text)
            QTest::keyClick(windowOf(widget), character.toLatin1());
    }
    static void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(windowOf(widget), key, modifiers);
    }

private:
    static QWindow* windowOf(QWidget* widget) {
        QWidget* top = widget->window();
        return top->windowHandle();
    }

    AppFixture m_fixture;
    std::unique_ptr<TaveloMacApp> m_app;
    MacContentView* m_window = nullptr;
};

}  // namespace tavelo::test
