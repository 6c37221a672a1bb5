#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <optional>

#include "MainWindowSession.h"
#include "app/MacOnboardingSheet.h"
#include "app/MacOnboardingView.h"
#include "design/widgets/GeistButton.h"
#include "editor/fills/GamepadColorFieldsRow.h"
#include "editor/fills/GamepadElementFillRow.h"
#include "editor/fills/GamepadFillPopover.h"
#include "editor/fills/GamepadFillSwatch.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/inspector/GamepadInspectorAccordion.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/inspector/GamepadInspectorSection.h"
#include "platform/X11WindowPlacement.h"
#include "support/OpenboxDesktop.h"
#include "support/WestonSession.h"
#include "support/X11Readback.h"

using namespace tavelo;
using namespace tavelo::test;
using Session = MainWindowSession;

namespace {

// The desktops the windows are tried on: an X11 desktop, and a Wayland one (Weston's) whose X11 clients
// run on Xwayland, where the compositor places windows after they are mapped.
enum class Desktop { openboxOnXvfb, westonWithXwayland };

// The screens laptops ship with. The program runs on one, named on its command line ("-screen 1280x720").
struct ScreenUnderTest {
    QString tag;
    QSize pixels;
    double scale;
    quint16 portBase;  // each screen's program runs beside the others, on ports of its own
    Desktop desktop = Desktop::openboxOnXvfb;
    int topPanel = 0;  // pixels a panel along the top keeps for itself
    // The tests run on the screen, all where empty: on the larger screens only where the windows open, and
    // under Weston, whose window manager tells no frames and opens dialogs where it likes, no pixels of
    // frames.
    QStringList only = {};
};
const QStringList kEveryButton = {QStringLiteral("theWindowOpensOnTheScreenAndItsInspectorScrolls"),
                                  QStringLiteral("theGuideOpensOnTheScreenAndItsButtonsCanBeReached")};
const QStringList kWhereWindowsOpen = {QStringLiteral("theWindowOpensInTheUsableAreaAtEveryStart"),
                                       QStringLiteral("theGuideOpensCentredOnItsWindow")};
const ScreenUnderTest kScreens[] = {
    {QStringLiteral("1366x768"), {1366, 768}, 1, 49821},
    {QStringLiteral("1280x720"), {1280, 720}, 1, 49841},
    {QStringLiteral("1920x1080@1.5x"), {1920, 1080}, 1.5, 49861},
    {QStringLiteral("1920x1200@2x"), {1920, 1200}, 2, 49881},
    {QStringLiteral("1366x768-xwayland"),
     {1366, 768},
     1,
     49901,
     Desktop::westonWithXwayland,
     0,
     kEveryButton},
    {QStringLiteral("1366x768-toppanel"), {1366, 768}, 1, 49921, Desktop::openboxOnXvfb, 30},
    {QStringLiteral("1440x900"), {1440, 900}, 1, 49941, Desktop::openboxOnXvfb, 0, kWhereWindowsOpen},
    {QStringLiteral("1600x1000"), {1600, 1000}, 1, 49961, Desktop::openboxOnXvfb, 0, kWhereWindowsOpen},
};
// Weston's desktop panel, along the top of the screen. Its X server reports the whole screen as available.
constexpr int kWestonPanelPixels = 32;
ScreenUnderTest g_screen;
// Why no desktop could be started; the tests skip with it.
QString g_noDesktop;

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The pixels windows may take: the window manager's work area, or under Weston the screen below its panel.
QRect usablePixels() {
    const QRect area = x11WorkArea();
    return g_screen.desktop == Desktop::westonWithXwayland ? area.adjusted(0, kWestonPanelPixels, 0, 0)
                                                           : area;
}

// The window's frame where the X server has it, in its pixels: the window alone under Weston, whose window
// manager tells no frames.
QRect framePixels(const QWidget& window) {
    return x11FrameGeometry(*window.windowHandle()).value_or(QRect());
}

QString describePixels(const QWidget& window) {
    const QRect frame = framePixels(window);
    const QRect area = usablePixels();
    return QStringLiteral("%1: frame %2x%3 at %4,%5 in pixels, usable area %6x%7 at %8,%9")
        .arg(QLatin1String(window.metaObject()->className()))
        .arg(frame.width())
        .arg(frame.height())
        .arg(frame.x())
        .arg(frame.y())
        .arg(area.width())
        .arg(area.height())
        .arg(area.x())
        .arg(area.y());
}

// Whatever the window manager still had to do with the window is done, and so is what the application did
// in answer. Weston's window manager answers nothing that tells; there the events at hand are handled.
bool windowManagerDone(const QWidget& window) {
    if (g_screen.desktop == Desktop::westonWithXwayland) {
        QCoreApplication::processEvents();
        return true;
    }
    for (int round = 0; round < 2; ++round) {
        if (!x11WaitForWindowManager(*window.windowHandle()))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// Where the X server shows `widget`: the corrected origin of its window plus its place in the window.
QRect onServer(const QWidget& widget) {
    const QWidget* window = widget.window();
    const std::optional<QPoint> origin = x11WindowOrigin(*window->windowHandle());
    return {origin.value_or(window->mapToGlobal(QPoint(0, 0))) + widget.mapTo(window, QPoint(0, 0)),
            widget.size()};
}

// The window manager has given the window its frame, and the whole window, frame included, lies in the
// usable area. Weston's window manager for Xwayland tells its clients neither the frame nor the panel, so
// there the window itself, where the X server has it, lies on the screen.
bool framedOnScreen(const QWidget& window) {
    return QTest::qWaitFor(
        [&window] {
            if (g_screen.desktop == Desktop::westonWithXwayland)
                return availableArea().contains(onServer(window));
            return !window.windowHandle()->frameMargins().isNull() &&
                   availableArea().contains(window.windowHandle()->frameGeometry());
        },
        AppFixture::kWaitMs);
}

QString describe(const QWidget& window) {
    const QRect frame = window.windowHandle()->frameGeometry();
    const QMargins margins = window.windowHandle()->frameMargins();
    const QRect server = onServer(window);
    return QStringLiteral(
               "%1: frame %2x%3 at %4,%5 (margins %6,%7,%8,%9), minimum %10x%11, area %12x%13, on the server "
               "at %14,%15")
        .arg(QLatin1String(window.metaObject()->className()))
        .arg(frame.width())
        .arg(frame.height())
        .arg(frame.x())
        .arg(frame.y())
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom())
        .arg(window.minimumWidth())
        .arg(window.minimumHeight())
        .arg(availableArea().width())
        .arg(availableArea().height())
        .arg(server.x())
        .arg(server.y());
}

// The user can make the window as small as the usable area, frame included.
bool minimumFits(const QWidget& window) {
    return availableArea().size().expandedTo(
               window.minimumSize().grownBy(window.windowHandle()->frameMargins())) == availableArea().size();
}

// `widget` can be scrolled to and a click in its middle reaches it, once the page has settled (a section
// that has just opened may still move what lies below it).
bool reachable(QWidget* widget) {
    return QTest::qWaitFor(
        [widget] {
            Session::scrollIntoView(widget);
            AppFixture::settleLayouts();
            QWidget* window = widget->window();
            const QPoint inWindow = widget->mapTo(window, widget->rect().center());
            QWidget* hit = window->rect().contains(inWindow) ? window->childAt(inWindow) : nullptr;
            return hit && (hit == widget || widget->isAncestorOf(hit));
        },
        AppFixture::kWaitMs);
}

// The buttons of `in` a person sees: the shown ones, in sections and tabs that are open. A swatch that takes
// no focus is a preview under other controls, not a button.
QList<QAbstractButton*> shownButtons(QWidget& in) {
    QList<QAbstractButton*> shown;
    for (QAbstractButton* button : in.findChildren<QAbstractButton*>()) {
        const bool preview = qobject_cast<GamepadFillSwatch*>(button) && button->focusPolicy() == Qt::NoFocus;
        if (button->isVisibleTo(&in) && !preview)
            shown << button;
    }
    return shown;
}

// Every shown button of `in` can be reached; the first that cannot in `unreachable`.
bool everyButtonReachable(QWidget& in, QString* unreachable) {
    for (QAbstractButton* button : shownButtons(in)) {
        if (!reachable(button)) {
            *unreachable = QStringLiteral("%1 \"%2\" (%3)")
                               .arg(QLatin1String(button->metaObject()->className()), button->text(),
                                    button->accessibleName());
            return false;
        }
    }
    return true;
}

GeistButton* buttonNamed(QWidget& in, const QString& text) {
    for (GeistButton* button : in.findChildren<GeistButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

GamepadInspectorColumn* shownInspector(Session& s) {
    for (GamepadInspectorColumn* column : s.keypadPage().findChildren<GamepadInspectorColumn*>()) {
        if (column->isVisible())
            return column;
    }
    return nullptr;
}

// With TAVELO_TEST_SCREENSHOTS naming a folder, the whole screen is kept there as `<screen>-<what>.png`.
void keepScreenshot(const QString& what) {
    const QString folder = qEnvironmentVariable("TAVELO_TEST_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    AppFixture::settleLayouts();
    QTest::qWait(200);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(g_screen.tag, what)));
}

void addSchemeRows() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::newRow("light") << ColorScheme::light;
    QTest::newRow("dark") << ColorScheme::dark;
}

}  // namespace

// On the screens laptops ship with, under a real window manager: the main window, the setup guide and the
// fill popover open with their frames in the usable area, and every button a person needs can be scrolled
// to and clicked.
class tst_SmallScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!g_noDesktop.isEmpty()) {
            // CI installs the desktop: there the windows must be tried, never skipped.
            if (qgetenv("CI") == "true")
                QFAIL(qPrintable(g_noDesktop));
            QSKIP(qPrintable(g_noDesktop));
        }
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QSize points = (QSizeF(g_screen.pixels) / g_screen.scale).toSize();
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), points);
    }

    void theWindowOpensOnTheScreenAndItsInspectorScrolls_data() { addSchemeRows(); }
    void theWindowOpensOnTheScreenAndItsInspectorScrolls() {
        QFETCH(ColorScheme, scheme);
        Session s(g_screen.portBase);
        s.fixture().schemes.setColorScheme(scheme);
        QVERIFY(s.start());
        QVERIFY2(framedOnScreen(s.window()), qPrintable(describe(s.window())));
        QVERIFY2(minimumFits(s.window()), qPrintable(describe(s.window())));
        // To the pixel where the window manager tells the frame; Weston's places the window in its own time.
        if (g_screen.desktop == Desktop::openboxOnXvfb) {
            QVERIFY(windowManagerDone(s.window()));
            QVERIFY2(usablePixels().contains(framePixels(s.window())),
                     qPrintable(describePixels(s.window())));
        }
        QVERIFY(s.openKeypadPage());

        // Every section of a selected control's inspector opens, and every button in it can be reached.
        const auto jump = GamepadControlIdentity::builtin(GameButton::jump);
        Session::scrollIntoView(&s.canvas());
        QVERIFY(s.selectControl(jump));
        GamepadInspectorColumn* column = shownInspector(s);
        QVERIFY(column);
        GamepadInspectorAccordion* accordion = column->shownAccordion();
        for (const GamepadInspectorAccordionSection which : accordion->shownSections()) {
            GamepadInspectorSection* section = accordion->section(which);
            QVERIFY(reachable(section->headerButton()));
            if (!section->isOpen())
                Session::click(section->headerButton());
            QTRY_COMPARE(section->revealedFraction(), 1.0);
        }
        QString unreachable;
        QVERIFY2(everyButtonReachable(*column, &unreachable), qPrintable(unreachable));
        keepScreenshot(QStringLiteral("%1-inspector").arg(QLatin1String(QTest::currentDataTag())));

        // The fill popover opens on the screen beside its swatch, and every button of every tab can be
        // reached.
        GamepadInspectorSection* fill =
            accordion->section(GamepadInspectorAccordionSection::selectedElementFill);
        QVERIFY(fill);
        QTRY_VERIFY(qobject_cast<GamepadElementFillRow*>(fill->content()));
        auto* row = qobject_cast<GamepadElementFillRow*>(fill->content());
        QWidget* swatch = row->fields()->swatchButton();
        QVERIFY(reachable(swatch));
        Session::click(swatch);
        GamepadFillPopover* popover = nullptr;
        QTRY_VERIFY([&] {
            for (QWidget* window : Session::visibleWindows())
                popover = popover ? popover : qobject_cast<GamepadFillPopover*>(window);
            return popover != nullptr;
        }());
        QVERIFY(QTest::qWaitForWindowExposed(popover));
        // Part of the main window, not a window of its own in a taskbar: a utility window over the main
        // window that taskbars and pagers leave out, or under Weston one its window manager does not handle.
        if (g_screen.desktop == Desktop::westonWithXwayland) {
            QVERIFY(x11OverrideRedirect(*popover->windowHandle()));
        } else {
            const QByteArrayList states = x11AtomNames(*popover->windowHandle(), "_NET_WM_STATE");
            QVERIFY2(
                states.contains("_NET_WM_STATE_SKIP_TASKBAR") && states.contains("_NET_WM_STATE_SKIP_PAGER"),
                states.join(' ').constData());
            QVERIFY(x11AtomNames(*popover->windowHandle(), "_NET_WM_WINDOW_TYPE")
                        .contains("_NET_WM_WINDOW_TYPE_UTILITY"));
            QCOMPARE(x11TransientFor(*popover->windowHandle()), quint32(s.window().winId()));
        }
        const auto where = [&] {
            return QStringLiteral("popover %1x%2 at %3,%4, anchor at %5,%6; %7")
                .arg(popover->width())
                .arg(popover->height())
                .arg(onServer(*popover).x())
                .arg(onServer(*popover).y())
                .arg(onServer(*popover->anchor()).x())
                .arg(onServer(*popover->anchor()).y())
                .arg(describePixels(*popover));
        };
        QVERIFY2(usablePixels().contains(framePixels(*popover)), qPrintable(where()));
        // The arrow's tip is level with the anchor and, where the screen has room beside the anchor, stands
        // 2 points off its edge.
        const QPoint tip = onServer(*popover).topLeft() + popover->arrowTip();
        const QRect anchor = onServer(*popover->anchor());
        QVERIFY2(tip.y() >= anchor.top() && tip.y() <= anchor.bottom(), qPrintable(where()));
        const bool roomBeside = anchor.left() - 2 - popover->width() >= availableArea().left() ||
                                anchor.right() + 1 + 2 + popover->width() <= availableArea().right() + 1;
        const int edge = popover->arrowEdge() == Qt::RightEdge ? anchor.left() - 2 : anchor.right() + 1 + 2;
        QVERIFY2(!roomBeside || std::abs(tip.x() - edge) <= 2, qPrintable(where()));
        keepScreenshot(QStringLiteral("%1-popover").arg(QLatin1String(QTest::currentDataTag())));
        for (const GamepadFillPopoverTab tab : {GamepadFillPopoverTab::solid, GamepadFillPopoverTab::gradient,
                                                GamepadFillPopoverTab::tile, GamepadFillPopoverTab::image}) {
            QVERIFY(reachable(popover->tabButton(tab)));
            Session::click(popover->tabButton(tab));
            QTRY_COMPARE(popover->shownTab(), tab);
            // To the pixel, and under Weston below its panel.
            QVERIFY2(usablePixels().contains(framePixels(*popover)), qPrintable(where()));
            QVERIFY2(everyButtonReachable(*popover, &unreachable),
                     qPrintable(QStringLiteral("%1 on the %2 tab").arg(unreachable, rawValue(tab))));
        }
    }

    void theGuideOpensOnTheScreenAndItsButtonsCanBeReached_data() { addSchemeRows(); }
    void theGuideOpensOnTheScreenAndItsButtonsCanBeReached() {
        QFETCH(ColorScheme, scheme);
        Session s(g_screen.portBase + 10);
        s.fixture().schemes.setColorScheme(scheme);
        QVERIFY(s.start());
        s.window().showOnboarding();
        MacOnboardingSheet* sheet = s.window().onboardingSheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QVERIFY2(framedOnScreen(*sheet), qPrintable(describe(*sheet)));
        QVERIFY2(minimumFits(*sheet), qPrintable(describe(*sheet)));
        QVERIFY2(framedOnScreen(s.window()), qPrintable(describe(s.window())));
        QVERIFY(windowManagerDone(*sheet));
        QVERIFY2(usablePixels().contains(framePixels(*sheet)), qPrintable(describePixels(*sheet)));
        keepScreenshot(QStringLiteral("%1-guide").arg(QLatin1String(QTest::currentDataTag())));

        // Every step's buttons can be reached, Next on each step going on to the next.
        MacOnboardingView* guide = sheet->guide();
        const MacOnboardingStep first = guide->selectedStep();
        for (;;) {
            QString unreachable;
            QVERIFY2(everyButtonReachable(*sheet, &unreachable),
                     qPrintable(
                         QStringLiteral("%1 on step %2").arg(unreachable, rawValue(guide->selectedStep()))));
            GeistButton* next = buttonNamed(*sheet, QStringLiteral("Next"));
            if (!next)
                break;
            const MacOnboardingStep step = guide->selectedStep();
            Session::click(next);
            QTRY_VERIFY(guide->selectedStep() != step);
        }
        QVERIFY(guide->selectedStep() != first);
        GeistButton* back = buttonNamed(*sheet, QStringLiteral("Back"));
        QVERIFY(back && reachable(back));
        Session::click(back);
        GeistButton* skip = buttonNamed(*sheet, QStringLiteral("Skip Guide"));
        QVERIFY(skip && reachable(skip));
        Session::click(skip);
        QTRY_VERIFY(!sheet->isVisible());
    }

    // Start after start, the window opens with its whole frame in the usable area, to the pixel: under a
    // panel, the window manager's handling of a move comes some time after the window asked for it.
    void theWindowOpensInTheUsableAreaAtEveryStart() {
        const int starts = g_screen.topPanel > 0 ? 20 : 2;
        for (int start = 1; start <= starts; ++start) {
            Session s(g_screen.portBase + 15);
            QVERIFY(s.start());
            QVERIFY2(framedOnScreen(s.window()), qPrintable(describe(s.window())));
            QVERIFY(windowManagerDone(s.window()));
            QVERIFY2(usablePixels().contains(framePixels(s.window())),
                     qPrintable(QStringLiteral("start %1: %2").arg(start).arg(describePixels(s.window()))));
        }
    }

    // At a first start the setup guide opens as a sheet over the window, centred on it, though the window
    // manager places the window after the guide has asked for its place.
    void theGuideOpensCentredOnItsWindow() {
        Session s(g_screen.portBase + 17);
        QVERIFY(s.start(false));
        QTRY_VERIFY(s.window().onboardingSheet() && s.window().onboardingSheet()->isVisible());
        MacOnboardingSheet& sheet = *s.window().onboardingSheet();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QVERIFY2(framedOnScreen(sheet), qPrintable(describe(sheet)));
        QVERIFY(windowManagerDone(s.window()));
        QVERIFY(windowManagerDone(sheet));
        const QPoint apart = framePixels(sheet).center() - framePixels(s.window()).center();
        QVERIFY2(std::abs(apart.x()) <= 3 && std::abs(apart.y()) <= 3,
                 qPrintable(describePixels(sheet) + QStringLiteral("; ") + describePixels(s.window())));
    }
};

// The desktop is made before the application: the platform, the display and the scale are read once, when
// the application starts.
int main(int argc, char* argv[]) {
    int screenAt = 0;
    for (int index = 1; index + 1 < argc && screenAt == 0; ++index) {
        if (qstrcmp(argv[index], "-screen") != 0)
            continue;
        for (const ScreenUnderTest& screen : kScreens) {
            if (screen.tag == QLatin1String(argv[index + 1])) {
                g_screen = screen;
                screenAt = index;
            }
        }
    }
    if (screenAt == 0) {
        fprintf(stderr, "usage: %s -screen SCREEN [Qt Test arguments], SCREEN one of:", argv[0]);
        for (const ScreenUnderTest& screen : kScreens)
            fprintf(stderr, " %s", qPrintable(screen.tag));
        fprintf(stderr, "\n");
        return 2;
    }
    std::vector<char*> testArguments;
    for (int index = 0; index < argc; ++index) {
        if (index != screenAt && index != screenAt + 1)
            testArguments.push_back(argv[index]);
    }
    // The screen's own tests where it names them and the command line names none.
    std::vector<QByteArray> onlyNames;
    for (const QString& name : g_screen.only)
        onlyNames.push_back(name.toLatin1());
    if (testArguments.size() == 1) {
        for (QByteArray& name : onlyNames)
            testArguments.push_back(name.data());
    }
    int testArgumentCount = int(testArguments.size());
    testArguments.push_back(nullptr);

    std::unique_ptr<OpenboxDesktop> openbox;
    std::unique_ptr<WestonSession> weston;
    QString display;
    if (g_screen.desktop == Desktop::openboxOnXvfb) {
        openbox = OpenboxDesktop::start(g_screen.pixels.width(), g_screen.pixels.height(), &g_noDesktop,
                                        g_screen.topPanel);
        display = openbox ? openbox->displayName() : QString();
    } else {
        weston = WestonSession::start(&g_noDesktop, {WestonSession::Shell::desktop, g_screen.pixels});
        display = weston ? weston->x11Display() : QString();
    }
    if (!display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("QT_SCALE_FACTOR", QByteArray::number(g_screen.scale));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(testArgumentCount, testArguments.data());
    tst_SmallScreen test;
    return QTest::qExec(&test, testArgumentCount, testArguments.data());
}

#include "tst_SmallScreen.moc"
