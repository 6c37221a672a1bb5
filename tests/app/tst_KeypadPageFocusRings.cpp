#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <cmath>

#include "MainWindowSession.h"
#include "app/MacOnboardingSheet.h"
#include "app/SettingsPage.h"
#include "design/widgets/GeistDisclosureHeader.h"
#include "design/widgets/GeistFocusRingOverlay.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadToolbarButton.h"
#include "editor/fills/GamepadFillSwatch.h"
#include "support/FocusRingPixels.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace Qt::StringLiterals;

namespace {

// Where a stop's ring may show, in its window: the stop with 4 points around it and its parent, which
// draws the frame of some controls (a text field's box).
QRect ringArea(const QWidget* stop) {
    const QWidget* window = stop->window();
    QRect area = QRect(stop->mapTo(window, QPoint(0, 0)), stop->size()).adjusted(-4, -4, 4, 4);
    if (const QWidget* parent = stop->parentWidget(); parent && !parent->isWindow())
        area |= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return area & window->rect();
}

QImage look(QWidget* window, const QRect& area) {
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The focused looks side by side, for a person to look at.
void writeSheet(const std::vector<QImage>& shots, const QString& name) {
    constexpr int cell = 320;
    constexpr int columns = 6;
    const int rows = int((shots.size() + columns - 1) / columns);
    QImage sheet(columns * cell, std::max(rows, 1) * cell, QImage::Format_RGB32);
    sheet.fill(Qt::gray);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const QImage shot =
            shots[i].width() > cell - 8 || shots[i].height() > cell - 8
                ? shots[i].scaled(cell - 8, cell - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : shots[i];
        painter.drawImage(int(i % columns) * cell + 4, int(i / columns) * cell + 4, shot);
    }
    painter.end();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name + u".png"_s);
    QVERIFY2(sheet.save(path), qPrintable(path));
    qInfo("%s", qPrintable(path));
}

// A person at the keyboard in the main window: Tab goes round every stop of the window once, from the
// Setup Guide button back to it, and each stop shows a ring while it has the focus.
class FocusWalk {
public:
    explicit FocusWalk(MainWindowSession& session) : m_session(session) {}

    QWidget* guide() const {
        MacContentView& window = m_session.window();
        return window.toolbar()->widgetForAction(window.setupGuideAction());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        MainWindowSession::pressKey(&m_session.window(), key, modifiers);
    }

    bool tabToGuide() const {
        return m_session.pressUntil([this] { return QApplication::focusWidget() == guide(); });
    }

    // Tab round the window from the Setup Guide back to it, running `atStop` at each stop it reaches.
    template <class AtStop>
    bool round(const AtStop& atStop) {
        if (!tabToGuide())
            return false;
        for (int presses = 0; presses < 400; ++presses) {
            press(Qt::Key_Tab);
            QWidget* stop = QApplication::focusWidget();
            if (stop == guide())
                return true;
            atStop(stop);
        }
        return false;
    }

    // Why `stop`, which has the focus, shows no ring: its look while focused against its look once the
    // focus is taken away (and then given back); empty when it shows one. The focused look goes to `shot`.
    static QString ringProblem(QWidget* stop, QImage* shot = nullptr) {
        QWidget* window = stop->window();
        const QRect area = ringArea(stop);
        // Tab selects a field's text; the selection is no ring, so it must not stand in for one.
        if (auto* field = qobject_cast<QLineEdit*>(stop))
            field->deselect();
        const QImage focused = look(window, area);
        stop->clearFocus();
        const QImage unfocused = look(window, area);
        stop->setFocus(Qt::TabFocusReason);
        if (shot)
            *shot = focused;
        return missingRing(focused, unfocused, window->devicePixelRatioF());
    }

    // One round of Tab (or `key`) in `window` from the stop that has the focus back to it, checking each
    // stop's ring. Returns the stops that show none; the focused looks go to `shots`, the stops' names to
    // `visited`.
    QStringList checkStops(QWidget& window, std::vector<QImage>& shots, QStringList& visited,
                           Qt::Key key = Qt::Key_Tab) {
        QStringList failures;
        QWidget* first = QApplication::focusWidget();
        for (int presses = 0; presses < 400; ++presses) {
            QWidget* stop = QApplication::focusWidget();
            if (!stop || stop->window() != &window)
                return failures << u"the focus left the window for "_s + MainWindowSession::describe(stop);
            visited << MainWindowSession::describe(stop);
            QImage shot;
            if (const QString problem = ringProblem(stop, &shot); !problem.isEmpty())
                failures << MainWindowSession::describe(stop) + u": "_s + problem;
            shots.push_back(shot);
            MainWindowSession::pressKey(&window, key);
            if (QApplication::focusWidget() == first)
                return failures;
        }
        return failures << u"the focus never came back to "_s + MainWindowSession::describe(first);
    }

    // One round of the main window from the Setup Guide button back to it (see checkStops).
    QStringList checkRound(std::vector<QImage>& shots, QStringList& visited, Qt::Key key = Qt::Key_Tab) {
        if (!tabToGuide())
            return {u"the Setup Guide was never reached"_s};
        return checkStops(m_session.window(), shots, visited, key);
    }

private:
    MainWindowSession& m_session;
};

// Opens each inspector section of `sections` that the walk meets closed: Return on its header, then waits
// until its body has slid open.
void openSectionAt(FocusWalk& walk, QWidget* stop, const QStringList& sections, QStringList& opened) {
    for (const QString& section : sections) {
        if (stop->accessibleName() == u"Collapse "_s + section + u" inspector section"_s)
            opened << section;
        if (stop->accessibleName() != u"Expand "_s + section + u" inspector section"_s)
            continue;
        walk.press(Qt::Key_Return);
        opened << section;
        QWidget* header = stop;
        while (header && !qobject_cast<GamepadInspectorSection*>(header))
            header = header->parentWidget();
        QVERIFY(header);
        QTRY_COMPARE(static_cast<GamepadInspectorSection*>(header)->revealedFraction(), 1.0);
        AppFixture::settleLayouts();
    }
}

bool containsClass(const QStringList& visited, const QString& className) {
    return std::any_of(visited.begin(), visited.end(), [&](const QString& stop) {
        return stop == className || stop.startsWith(className + u' ');
    });
}

}  // namespace

class KeypadPageFocusRingsTest : public QObject {
    Q_OBJECT

private slots:
    // Every Tab stop of the window shows where the focus is, in light and in dark: on Home, and on the
    // Keypad page with a control's Output, Element, Fill, Position and Layout sections open. Reached as a
    // person does, with key events alone: Tab to the sidebar, Down to the page, Return on the sections'
    // headers.
    void everyStopShowsARing() {
        MainWindowSession session(49781);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        FocusWalk walk(session);

        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            session.fixture().schemes.setColorScheme(scheme);
            QCoreApplication::processEvents();
            const QString schemeName = scheme == ColorScheme::light ? u"light"_s : u"dark"_s;

            QVERIFY(session.showSectionByKeys(MacSidebarSection::home));
            std::vector<QImage> homeShots;
            QStringList homeStops;
            const QStringList homeFailures = walk.checkRound(homeShots, homeStops);
            writeSheet(homeShots, u"focus-rings-home-"_s + schemeName);
            QVERIFY2(homeFailures.isEmpty(), qPrintable(homeFailures.join(u"\n"_s)));
            QVERIFY2(containsClass(homeStops, u"tavelo::HomeDashboardPage"_s),
                     qPrintable(homeStops.join(u", "_s)));

            // The Keypad page: a first round selects the canvas's controls one by one, leaving the last
            // one selected, and opens its sections on the way.
            QVERIFY(session.showSectionByKeys(MacSidebarSection::gamepad));
            QTRY_VERIFY(session.keypadPage().isVisible());
            AppFixture::settleLayouts();
            const QStringList sections{u"Output"_s, u"Element"_s, u"Fill"_s, u"Position"_s, u"Layout"_s};
            QStringList opened;
            QVERIFY(walk.round([&](QWidget* stop) { openSectionAt(walk, stop, sections, opened); }));
            QCOMPARE(opened, sections);
            QVERIFY(session.editor().isControlSelectionActive());

            std::vector<QImage> keypadShots;
            QStringList keypadStops;
            const QStringList keypadFailures = walk.checkRound(keypadShots, keypadStops);
            writeSheet(keypadShots, u"focus-rings-keypad-"_s + schemeName);
            QVERIFY2(keypadFailures.isEmpty(), qPrintable(keypadFailures.join(u"\n"_s)));
            // The kinds of stop that once showed nothing were all among them.
            for (const QString& kind :
                 {u"QToolButton"_s, u"tavelo::MacSidebarList"_s, u"tavelo::GamepadToolbarButton"_s,
                  u"tavelo::GeistSegmentedControl"_s, u"tavelo::GeistMenuPicker"_s,
                  u"tavelo::MacKeyBindingRecorderField"_s, u"tavelo::GeistCheckboxToggle"_s,
                  u"tavelo::GamepadFillSwatch"_s, u"tavelo::GamepadFillSymbolButton"_s,
                  u"tavelo::GeistLineEdit"_s, u"tavelo::GamepadLayerSelectButton"_s,
                  u"tavelo::GamepadMetricTextField"_s})
                QVERIFY2(containsClass(keypadStops, kind),
                         qPrintable(kind + u" was not reached: "_s + keypadStops.join(u", "_s)));
            const auto* toolbar =
                session.keypadPage().editorView().canvasColumn()->findChild<GamepadCanvasToolbar*>();
            QVERIFY(toolbar && toolbar->selectButton()->isActive());
        }
    }

    // In the narrowest window the Keypad page is one scrolling column with the setups as a strip of chips:
    // every stop of the window shows a ring there too, in light and in dark, gone round with Tab and with
    // Shift+Tab.
    void narrowPageStopsShowARing() {
        MainWindowSession session(49821);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        window.resize(MacContentView::minimumWindowSize);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        FocusWalk walk(session);
        QVERIFY(session.showSectionByKeys(MacSidebarSection::gamepad));
        QTRY_VERIFY(!session.keypadPage().editorView().isWideLayout());
        AppFixture::settleLayouts();

        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            session.fixture().schemes.setColorScheme(scheme);
            QCoreApplication::processEvents();
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                const QString name = u"focus-rings-narrow-"_s +
                                     (scheme == ColorScheme::light ? u"light"_s : u"dark"_s) +
                                     (key == Qt::Key_Tab ? u"-tab"_s : u"-backtab"_s);
                std::vector<QImage> shots;
                QStringList stops;
                const QStringList failures = walk.checkRound(shots, stops, key);
                writeSheet(shots, name);
                QVERIFY2(failures.isEmpty(), qPrintable(name + u": "_s + failures.join(u"\n"_s)));
                QVERIFY2(containsClass(stops, u"tavelo::GamepadCompactSetupChip"_s),
                         qPrintable(stops.join(u", "_s)));
            }
        }
    }

    // The stops beyond the Keypad page's Tab round show a ring too, in light and in dark: the Settings
    // page's Advanced Configuration header, Device & Canvas with no control selected, the fill popover
    // with its accent swatches, and the setup guide with the Setup Guide button it gives the focus back
    // to when Escape closes it. Reached with key events alone.
    void popoverSettingsAndGuideStopsShowARing() {
        MainWindowSession session(49791);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        FocusWalk walk(session);
        const auto focus = [] { return QApplication::focusWidget(); };

        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            session.fixture().schemes.setColorScheme(scheme);
            QCoreApplication::processEvents();
            const QString schemeName = scheme == ColorScheme::light ? u"light"_s : u"dark"_s;

            // Settings, with Advanced Configuration opened from its header.
            QVERIFY(session.showSectionByKeys(MacSidebarSection::settings));
            QVERIFY(session.pressUntil([&] { return qobject_cast<GeistDisclosureHeader*>(focus()); }));
            if (!window.settingsPage()->isAdvancedExpanded())
                walk.press(Qt::Key_Space);
            QVERIFY(window.settingsPage()->isAdvancedExpanded());
            AppFixture::settleLayouts();
            std::vector<QImage> settingsShots;
            QStringList settingsStops;
            const QStringList settingsFailures = walk.checkRound(settingsShots, settingsStops);
            writeSheet(settingsShots, u"focus-rings-settings-"_s + schemeName);
            QVERIFY2(settingsFailures.isEmpty(), qPrintable(settingsFailures.join(u"\n"_s)));
            QVERIFY2(containsClass(settingsStops, u"tavelo::GeistDisclosureHeader"_s),
                     qPrintable(settingsStops.join(u", "_s)));

            // The Keypad page with no control selected: Device & Canvas, opened. Tab would select the
            // canvas's controls on its way to the inspector: Shift+Tab from the Setup Guide reaches it first.
            QVERIFY(session.showSectionByKeys(MacSidebarSection::gamepad));
            QTRY_VERIFY(session.keypadPage().isVisible());
            AppFixture::settleLayouts();
            GamepadDesignerCanvas& canvas = session.canvas();
            QStringList opened;
            QVERIFY(walk.tabToGuide());
            if (session.editor().isControlSelectionActive())
                walk.press(Qt::Key_Escape);
            QVERIFY(!session.editor().isControlSelectionActive());
            QVERIFY(session.pressUntil(
                [&] {
                    openSectionAt(walk, focus(), {u"Device & Canvas"_s}, opened);
                    return !opened.isEmpty();
                },
                Qt::Key_Backtab));
            QVERIFY(!session.editor().isControlSelectionActive());
            // Its stops, from its header to the next section's.
            QStringList deviceStops;
            QStringList deviceFailures;
            for (int presses = 0; presses < 40; ++presses) {
                walk.press(Qt::Key_Tab);
                QWidget* stop = focus();
                QVERIFY(stop);
                if (stop->accessibleName().endsWith(u" inspector section"_s))
                    break;
                deviceStops << MainWindowSession::describe(stop);
                if (const QString problem = FocusWalk::ringProblem(stop); !problem.isEmpty())
                    deviceFailures << MainWindowSession::describe(stop) + u": "_s + problem;
            }
            QVERIFY2(deviceFailures.isEmpty(), qPrintable(deviceFailures.join(u"\n"_s)));
            QVERIFY2(containsClass(deviceStops, u"tavelo::GamepadDevicePresetMenuButton"_s),
                     qPrintable(deviceStops.join(u", "_s)));

            // The fill popover of the first control, opened from its Fill section's swatch.
            QVERIFY(session.pressUntil([&] { return focus() == &canvas; }));
            walk.press(Qt::Key_Tab);
            QVERIFY(session.editor().isControlSelectionActive());
            opened.clear();
            QVERIFY(session.pressUntil([&] {
                openSectionAt(walk, focus(), {u"Fill"_s}, opened);
                return qobject_cast<GamepadFillSwatch*>(focus()) != nullptr;
            }));
            walk.press(Qt::Key_Return);
            QWidget* popover = nullptr;
            QVERIFY(QTest::qWaitFor([&] {
                popover = QApplication::activeWindow();
                return popover && popover != &window && popover->isVisible();
            }));
            MainWindowSession::pressKey(popover, Qt::Key_Tab);
            std::vector<QImage> popoverShots;
            QStringList popoverStops;
            const QStringList popoverFailures = walk.checkStops(*popover, popoverShots, popoverStops);
            writeSheet(popoverShots, u"focus-rings-popover-"_s + schemeName);
            QVERIFY2(popoverFailures.isEmpty(), qPrintable(popoverFailures.join(u"\n"_s)));
            QVERIFY2(containsClass(popoverStops, u"tavelo::GamepadColorPlane"_s),
                     qPrintable(popoverStops.join(u", "_s)));
            QCOMPARE(popoverStops.filter(u"tavelo::GamepadAccentPresetSwatch"_s).size(), 6);
            MainWindowSession::pressKey(popover, Qt::Key_Escape);
            QTRY_VERIFY(!popover->isVisible());
            // A window manager gives the window the keys back; offscreen there is none.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));

            // The setup guide, opened from its button, and the button again once Escape closes it.
            QVERIFY(walk.tabToGuide());
            walk.press(Qt::Key_Return);
            MacOnboardingSheet* sheet = window.onboardingSheet();
            QVERIFY(sheet);
            QVERIFY(QTest::qWaitForWindowActive(sheet));
            MainWindowSession::pressKey(sheet, Qt::Key_Tab);
            std::vector<QImage> guideShots;
            QStringList guideStops;
            const QStringList guideFailures = walk.checkStops(*sheet, guideShots, guideStops);
            writeSheet(guideShots, u"focus-rings-guide-"_s + schemeName);
            QVERIFY2(guideFailures.isEmpty(), qPrintable(guideFailures.join(u"\n"_s)));
            MainWindowSession::pressKey(sheet, Qt::Key_Escape);
            QTRY_VERIFY(!sheet->isVisible());
            QTRY_COMPARE(focus(), walk.guide());
            const QString problem = FocusWalk::ringProblem(walk.guide());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    // On a first launch the setup guide opens over the window; Escape closes it and the Setup Guide
    // button, which takes the focus, shows its ring, in light and in dark.
    void setupGuideShowsItsRingAfterEscapeOnFirstLaunch() {
        quint16 port = 49801;
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            MainWindowSession session(port);
            port += 10;
            session.fixture().schemes.setColorScheme(scheme);
            QVERIFY(session.start(false));
            MacContentView& window = session.window();
            QTRY_VERIFY(window.onboardingSheet() && window.onboardingSheet()->isVisible());
            MacOnboardingSheet* sheet = window.onboardingSheet();
            QVERIFY(QTest::qWaitForWindowActive(sheet));
            MainWindowSession::pressKey(sheet, Qt::Key_Escape);
            QTRY_VERIFY(!sheet->isVisible());
            FocusWalk walk(session);
            QTRY_COMPARE(QApplication::focusWidget(), walk.guide());
            const auto* ring = walk.guide()->findChild<GeistFocusRingOverlay*>();
            QVERIFY(ring);
            QTRY_VERIFY(ring->isShown());
            const QString problem = FocusWalk::ringProblem(walk.guide());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }
};

QTEST_MAIN(KeypadPageFocusRingsTest)
#include "tst_KeypadPageFocusRings.moc"
