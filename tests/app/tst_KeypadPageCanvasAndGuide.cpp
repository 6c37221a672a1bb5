#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>

#include "MainWindowSession.h"
#include "app/MacOnboardingEditorPage.h"
#include "app/MacOnboardingSheet.h"
#include "app/MacOnboardingStatusRow.h"
#include "app/MacOnboardingStepRow.h"
#include "app/MacOnboardingView.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadToolbarButton.h"
#include "support/ReadableTexts.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

using Session = MainWindowSession;
using Step = MacOnboardingStep;

// Clicks the tool bar's "Setup Guide"; the guide's sheet once it is on screen.
MacOnboardingSheet* openGuide(Session& s) {
    Session::click(s.window().toolbar()->widgetForAction(s.window().setupGuideAction()));
    MacOnboardingSheet* sheet = s.window().onboardingSheet();
    return sheet && QTest::qWaitForWindowExposed(sheet) ? sheet : nullptr;
}

// Why `widget` is not whole on screen (shown, not cut by what it lies in, as tall as its text needs),
// or nothing.
QString notWhollyShown(QWidget* widget) {
    if (!widget->isVisible())
        return QStringLiteral("hidden");
    if (widget->visibleRegion() != QRegion(widget->rect()))
        return QStringLiteral("cut off");
    const int needed = widget->hasHeightForWidth() ? widget->heightForWidth(widget->width())
                                                   : widget->minimumSizeHint().height();
    if (widget->height() < needed)
        return QStringLiteral("%1 high of %2").arg(widget->height()).arg(needed);
    return {};
}

// The rows of the guide's step column and every text in them, each wholly on screen. A step's subtitle
// may give up its lines on a short sheet; its title and the status rows' texts may not.
QStringList cutRows(MacOnboardingView& guide) {
    QList<QWidget*> rows;
    for (const Step step : allCases<Step>())
        rows << guide.stepRow(step);
    for (int index = 0; index < 3; ++index)
        rows << guide.statusRow(index);
    QStringList cut;
    for (QWidget* row : rows) {
        QList<QWidget*> parts{row};
        for (GeistLabel* label : row->findChildren<GeistLabel*>()) {
            const bool givesWay = qobject_cast<MacOnboardingStepRow*>(row) &&
                                  label == static_cast<MacOnboardingStepRow*>(row)->subtitle();
            if (!givesWay || !label->isHidden())
                parts << label;
        }
        for (QWidget* part : parts) {
            const QString why = notWhollyShown(part);
            if (!why.isEmpty())
                cut << QStringLiteral("%1: %2").arg(readableTexts(*part).value(0), why);
        }
    }
    return cut;
}

// Picks an entry of the canvas tool bar's Layout menu with two clicks, as a person does.
bool chooseLayoutEntry(Session& s, const QString& entry) {
    GamepadToolbarButton* layoutButton = nullptr;
    for (GamepadToolbarButton* button : s.keypadPage().findChildren<GamepadToolbarButton*>()) {
        if (button->isVisible() && button->symbol() == QStringLiteral("square.grid.3x3"))
            layoutButton = button;
    }
    if (!layoutButton)
        return false;
    Session::click(layoutButton);
    QMenu* menu = nullptr;
    for (GamepadCanvasToolbar* toolbar : s.keypadPage().findChildren<GamepadCanvasToolbar*>()) {
        if (toolbar->layoutMenu()->isVisible())
            menu = toolbar->layoutMenu();
    }
    if (!menu || !QTest::qWaitForWindowExposed(menu))
        return false;
    for (QAction* action : menu->actions()) {
        if (action->text() == entry) {
            Session::click(menu, menu->actionGeometry(action).center());
            AppFixture::settleLayouts();
            return !menu->isVisible();
        }
    }
    return false;
}

}  // namespace

// The Keypad page and the setup guide in the whole main window at its default size, driven by clicks.
class tst_KeypadPageCanvasAndGuide : public QObject {
    Q_OBJECT

private slots:
    // At the sheet's ideal and smallest sizes every step and status row of the guide's left column shows
    // whole on every step; only the page area scrolls.
    void guideStepColumnFitsTheSheet_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("ideal") << MacOnboardingSheet::idealSheetSize;
        QTest::newRow("smallest") << MacOnboardingSheet::minimumSheetSize;
    }
    void guideStepColumnFitsTheSheet() {
        QFETCH(QSize, size);
        Session s(47901);
        QVERIFY(s.start());
        MacOnboardingSheet* sheet = openGuide(s);
        QVERIFY(sheet);
        QCOMPARE(Session::visibleWindowCount(), 2);
        sheet->resize(size);
        AppFixture::settleLayouts();
        QCOMPARE(sheet->size(), size);
        MacOnboardingView& guide = *sheet->guide();
        QCOMPARE(sheet->findChildren<QScrollArea*>(), QList<QScrollArea*>{guide.pageArea()});
        for (const Step step : allCases<Step>()) {
            Session::click(guide.stepRow(step));
            AppFixture::settleLayouts();
            QCOMPARE(guide.selectedStep(), step);
            const QStringList cut = cutRows(guide);
            QVERIFY2(cut.isEmpty(), qPrintable(rawValue(step) + QStringLiteral(": ") + cut.join(u"; ")));
        }
    }

    // "Open Keypad Editor" answers the first click: the sheet goes and the Keypad page shows.
    void guideOpensTheKeypadEditor() {
        Session s(47911);
        QVERIFY(s.start());
        MacOnboardingSheet* sheet = openGuide(s);
        QVERIFY(sheet);
        Session::click(sheet->guide()->stepRow(Step::editor));
        AppFixture::settleLayouts();
        // The buttons end the page: scrolled to, as a person scrolls down to them.
        GeistButton* open = sheet->guide()->editorPage()->openEditorButton();
        sheet->guide()->pageArea()->ensureWidgetVisible(open);
        Session::click(open);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(Session::visibleWindowCount(), 1);
        QCOMPARE(s.window().selectedSection(), std::optional(MacSidebarSection::gamepad));
        QVERIFY(s.keypadPage().isVisible());
    }

    // With a joystick, a trigger and a trackpad added from the canvas's Layout menu, nothing on the Keypad
    // page (open or folded away) names the other desktop.
    void keypadPageSpeaksOfThisComputer() {
        Session s(47921);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        for (const QString& entry : {QStringLiteral("Add Joystick"), QStringLiteral("Add Trigger"),
                                     QStringLiteral("Add Trackpad")}) {
            const std::size_t before = s.editor().customization().elements.size();
            QVERIFY2(chooseLayoutEntry(s, entry), qPrintable(entry));
            QCOMPARE(s.editor().customization().elements.size(), before + 1);
            QCOMPARE(textsNamingMac(readableTexts(s.window())), QStringList());
        }
    }
};

QTEST_MAIN(tst_KeypadPageCanvasAndGuide)
#include "tst_KeypadPageCanvasAndGuide.moc"
