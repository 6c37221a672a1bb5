#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

#include "MainWindowSession.h"
#include "app/MacOnboardingSheet.h"
#include "app/MacOnboardingView.h"
#include "design/widgets/GeistButton.h"
#include "editor/fills/GamepadColorFieldsRow.h"
#include "editor/fills/GamepadElementFillRow.h"
#include "editor/fills/GamepadFillSwatch.h"
#include "editor/fills/GamepadPopoverWindow.h"
#include "editor/inspector/GamepadInspectorAccordion.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/inspector/GamepadInspectorSection.h"

using namespace tavelo;
using namespace tavelo::test;
using Session = MainWindowSession;

namespace {

// A 1920x1200 laptop screen at 200%: 960x600 points to give.
constexpr QSize kScreenPoints{960, 600};

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The whole window, frame included, lies on the screen.
bool onScreen(const QWidget& window) {
    return availableArea().contains(window.frameGeometry());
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

}  // namespace

// On a screen smaller than the windows' own sizes: the main window, the setup guide and the fill popover
// open on the screen, and every button a person needs can be scrolled to and clicked.
class tst_SmallScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(availableArea().size(), kScreenPoints); }

    void theWindowOpensOnTheScreenAndItsInspectorScrolls() {
        Session s(49801);
        QVERIFY(s.start());
        QVERIFY2(onScreen(s.window()), qPrintable(QStringLiteral("%1x%2")
                                                      .arg(s.window().frameGeometry().width())
                                                      .arg(s.window().frameGeometry().height())));
        QVERIFY(s.window().minimumWidth() <= kScreenPoints.width() &&
                s.window().minimumHeight() <= kScreenPoints.height());
        QVERIFY(s.openKeypadPage());

        // The inspector's last section, below everything else, opens with a click.
        GamepadInspectorColumn* column = shownInspector(s);
        QVERIFY(column);
        GamepadInspectorAccordion* accordion = column->shownAccordion();
        GamepadInspectorSection* last = nullptr;
        for (GamepadInspectorSection* section : accordion->findChildren<GamepadInspectorSection*>()) {
            if (section->isVisible() && (!last || section->mapTo(accordion, QPoint(0, 0)).y() >
                                                      last->mapTo(accordion, QPoint(0, 0)).y()))
                last = section;
        }
        QVERIFY(last);
        const bool wasOpen = last->isOpen();
        QVERIFY(reachable(last->headerButton()));
        Session::click(last->headerButton());
        QTRY_COMPARE(last->isOpen(), !wasOpen);

        // The fill popover of a control fits on the screen.
        const auto jump = GamepadControlIdentity::builtin(GameButton::jump);
        Session::scrollIntoView(&s.canvas());
        QVERIFY(s.selectControl(jump));
        GamepadInspectorSection* fill = shownInspector(s)->shownAccordion()->section(
            GamepadInspectorAccordionSection::selectedElementFill);
        QVERIFY(fill && reachable(fill->headerButton()));
        if (!fill->isOpen())
            Session::click(fill->headerButton());
        QTRY_COMPARE(fill->revealedFraction(), 1.0);
        QTRY_VERIFY(qobject_cast<GamepadElementFillRow*>(fill->content()));
        auto* row = qobject_cast<GamepadElementFillRow*>(fill->content());
        QVERIFY(reachable(row->fields()->swatchButton()));
        Session::click(row->fields()->swatchButton());
        GamepadPopoverWindow* popover = nullptr;
        QTRY_VERIFY([&] {
            for (QWidget* window : Session::visibleWindows())
                popover = popover ? popover : qobject_cast<GamepadPopoverWindow*>(window);
            return popover != nullptr;
        }());
        QVERIFY2(availableArea().contains(popover->geometry()),
                 qPrintable(QStringLiteral("popover %1x%2 at %3,%4")
                                .arg(popover->width())
                                .arg(popover->height())
                                .arg(popover->x())
                                .arg(popover->y())));
    }

    void theGuideOpensOnTheScreenAndItsButtonsCanBeReached() {
        Session s(49811);
        QVERIFY(s.start());
        s.window().showOnboarding();
        MacOnboardingSheet* sheet = s.window().onboardingSheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QVERIFY(onScreen(*sheet));
        QVERIFY(sheet->minimumWidth() <= kScreenPoints.width() &&
                sheet->minimumHeight() <= kScreenPoints.height());

        MacOnboardingView* guide = sheet->guide();
        const MacOnboardingStep first = guide->selectedStep();
        GeistButton* next = buttonNamed(*sheet, QStringLiteral("Next"));
        QVERIFY(next && reachable(next));
        Session::click(next);
        QTRY_VERIFY(guide->selectedStep() != first);
        GeistButton* back = buttonNamed(*sheet, QStringLiteral("Back"));
        QVERIFY(back && reachable(back));
        Session::click(back);
        QTRY_COMPARE(guide->selectedStep(), first);
        GeistButton* skip = buttonNamed(*sheet, QStringLiteral("Skip Guide"));
        QVERIFY(skip && reachable(skip));
        Session::click(skip);
        QTRY_VERIFY(!sheet->isVisible());
    }
};

// The screen is the platform's, chosen before the application starts.
int main(int argc, char* argv[]) {
    const QString config = QDir::temp().filePath(
        QStringLiteral("tst_SmallScreen-%1.json").arg(QCoreApplication::applicationPid()));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(
            QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                                      "logicalDpi": 96, "dpr": 2}]})")
                .arg(kScreenPoints.width())
                .arg(kScreenPoints.height())
                .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    int status = 0;
    {
        QApplication application(argc, argv);
        tst_SmallScreen test;
        status = QTest::qExec(&test, argc, argv);
    }
    QFile::remove(config);
    return status;
}

#include "tst_SmallScreen.moc"
