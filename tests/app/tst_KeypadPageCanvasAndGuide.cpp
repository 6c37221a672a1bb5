#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include "MainWindowSession.h"
#include "PaintWatch.h"
#include "app/HomeDashboardPage.h"
#include "app/MacContentView.h"
#include "app/MacKeypadMiniPreview.h"
#include "app/MacOnboardingEditorPage.h"
#include "app/MacOnboardingSheet.h"
#include "app/MacOnboardingStatusRow.h"
#include "app/MacOnboardingStepRow.h"
#include "app/MacOnboardingView.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "editor/canvas/GamepadCanvasColumn.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadLayerRow.h"
#include "editor/canvas/GamepadLayersList.h"
#include "editor/canvas/GamepadToolbarButton.h"
#include "editor/inspector/GamepadInspectorSection.h"
#include "editor/views/GamepadCompactSetupsPanel.h"
#include "editor/views/GamepadSetupsSidebar.h"
#include "model/ControlLabel.h"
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

// A Ctrl+wheel turn of `angleDelta` units over the middle of the canvas's scroll area, delivered as the
// window system delivers it.
void ctrlWheel(QScrollArea* scroll, int angleDelta) {
    QWidget* viewport = scroll->viewport();
    const QPoint at = viewport->rect().center();
    QWidget* under = viewport->childAt(at);
    if (!under)
        under = viewport;
    const QPoint local = under->mapFrom(viewport, at);
    QWheelEvent wheel(QPointF(local), QPointF(under->mapToGlobal(local)), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
}

// Why the canvas at this zoom does not show its far edges whole, or nothing: the widget must reach past
// the view's right and bottom edges (where the border's outer half and the grid's edge line lie), and the
// scroll content must hold the widget.
QString cutCanvasEdges(Session& s) {
    GamepadDesignerCanvas& canvas = s.canvas();
    const QSizeF view = canvas.scene().viewSize();
    const QRect place = canvas.geometry();
    const QRect content = canvas.parentWidget()->rect();
    if (place.width() < view.width() || place.height() < view.height() || !content.contains(place))
        return QStringLiteral("view %1 × %2 in widget %3 × %4 at (%5, %6) in content %7 × %8")
            .arg(view.width())
            .arg(view.height())
            .arg(place.width())
            .arg(place.height())
            .arg(place.x())
            .arg(place.y())
            .arg(content.width())
            .arg(content.height());
    return {};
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
        // The sheet scrolls as a whole only on a screen smaller than its minimum.
        QVERIFY(sheet->findChildren<QScrollArea*>().contains(guide.pageArea()));
        for (QScrollArea* area : sheet->findChildren<QScrollArea*>()) {
            if (area != guide.pageArea())
                QVERIFY(area->verticalScrollBar()->maximum() == 0 &&
                        area->horizontalScrollBar()->maximum() == 0);
        }
        for (const Step step : allCases<Step>()) {
            Session::click(guide.stepRow(step));
            AppFixture::settleLayouts();
            QCOMPARE(guide.selectedStep(), step);
            const QStringList cut = cutRows(guide);
            QVERIFY2(cut.isEmpty(), qPrintable(rawValue(step) + QStringLiteral(": ") + cut.join(u"; ")));
        }
    }

    // At every zoom from the smallest to the largest the canvas widget holds the whole view: its far
    // border and the grid line on its far edge are never cut off by a size rounded down.
    void canvasKeepsItsFarEdgesAtEveryZoom() {
        Session s(47931);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        auto* column = static_cast<GamepadCanvasColumn*>(s.keypadPage().editorView().canvasColumn());
        ctrlWheel(column->scrollArea(), -120 * 40);
        QCOMPARE(column->columnLayout().zoom, kMinimumCanvasZoom);
        int steps = 0;
        while (column->columnLayout().zoom < kMaximumCanvasZoom) {
            const QString cut = cutCanvasEdges(s);
            QVERIFY2(cut.isEmpty(),
                     qPrintable(QStringLiteral("zoom %1: ").arg(column->columnLayout().zoom) + cut));
            ctrlWheel(column->scrollArea(), 7);
            ++steps;
        }
        QVERIFY(cutCanvasEdges(s).isEmpty());
        QCOMPARE_GT(steps, 100);
    }

    // Built-in controls on the canvas read the labels the Layers list gives them (their bindings' texts),
    // not the keypad's own letters.
    void canvasLabelsControlsAsTheLayersDo() {
        Session s(47941);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        GamepadLayersList* layers = nullptr;
        for (GamepadLayersList* list : s.keypadPage().findChildren<GamepadLayersList*>()) {
            if (list->isVisible())
                layers = list;
        }
        QVERIFY(layers);
        int compared = 0;
        int bound = 0;
        for (const GamepadLayerRow* row : layers->visibleRows()) {
            const std::optional<GameButton> button = row->item().identity.button();
            if (!button)
                continue;
            for (const GamepadResolvedControl& control : s.canvas().scene().controls) {
                if (control.id != row->item().identity)
                    continue;
                QCOMPARE(control.label, row->item().subtitle);
                ++compared;
                bound += control.label != defaultKeypadLabel(*button);
            }
        }
        QCOMPARE_GT(compared, 0);
        QCOMPARE_GT(bound, 0);
    }

    // A move changes nothing the Layers list, the canvas toolbar or the setups' list shows: dragging a
    // control repaints the canvas and leaves their rows and buttons alone, neither painted nor laid out
    // again; the Home page, hidden meanwhile, shows the control's new place once it shows again.
    void aMoveLeavesTheLayersToolbarAndSetupsAlone() {
        Session s(47961);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        const GamepadResolvedControl control = s.canvas().scene().controls.front();
        QVERIFY(s.selectControl(control.id));
        QTest::qWait(50);
        const auto inSetups = [](const QWidget& widget) {
            return PaintWatch::within<GamepadSetupsSidebar>()(widget) ||
                   PaintWatch::within<GamepadCompactSetupsPanel>()(widget);
        };
        const PaintWatch rows(PaintWatch::within<GamepadLayerRow>());
        const PaintWatch toolbar(PaintWatch::within<GamepadCanvasToolbar>());
        const PaintWatch canvas(PaintWatch::within<GamepadDesignerCanvas>());
        const PaintWatch setups(inSetups);
        QStringList laidOut;  // the kinds of widget laid out again, for the failure message
        const PaintWatch layouts(
            [&](const QWidget& widget) {
                const bool watched = inSetups(widget) || PaintWatch::within<GamepadLayersList>()(widget) ||
                                     PaintWatch::within<GamepadCanvasToolbar>()(widget);
                if (watched)
                    laidOut << QString::fromLatin1(widget.metaObject()->className());
                return watched;
            },
            {}, QEvent::LayoutRequest);
        const double k = s.canvas().scene().displayScale;
        const QPoint from = (control.center * k).toPoint();
        Session::drag(&s.canvas(), from, from + QPoint(40, 24), 4);
        QTest::qWait(50);
        const auto moved =
            std::find_if(s.canvas().scene().controls.begin(), s.canvas().scene().controls.end(),
                         [&](const GamepadResolvedControl& c) { return c.id == control.id; });
        QVERIFY(moved != s.canvas().scene().controls.end());
        QVERIFY2(moved->center != control.center, "the drag moved the control");
        QCOMPARE_GT(canvas.count(), 0);
        QCOMPARE(rows.count(), 0);
        QCOMPARE(toolbar.count(), 0);
        QCOMPARE(setups.count(), 0);
        QVERIFY2(layouts.count() == 0, qPrintable(laidOut.join(u' ')));

        // Home's picture of the keypad catches up with the move made while it was hidden.
        const QPointF movedTo = moved->center;
        const QSizeF canvasSize = s.canvas().scene().canvas;
        s.clickSidebarRow(MacSidebarSection::home);
        HomeDashboardPage* home = s.window().homePage();
        QVERIFY(home->isVisible());
        const std::vector<GamepadResolvedControl> pictured =
            home->preview()->customization().resolvedControls(canvasSize);
        const auto there = std::find_if(pictured.begin(), pictured.end(),
                                        [&](const GamepadResolvedControl& c) { return c.id == control.id; });
        QVERIFY(there != pictured.end());
        QCOMPARE(there->center, movedTo);
    }

    // A move changes only the selected control's place: each inspector section, open on screen in turn,
    // keeps its content and paints nothing while the control is dragged, except Position, whose X and Y
    // follow it.
    void aMoveRepaintsOnlyThePositionSection() {
        using S = GamepadInspectorAccordionSection;
        Session s(47971);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        const GamepadControlIdentity id = s.canvas().scene().controls.front().id;
        QVERIFY(s.selectControl(id));
        const auto centerOf = [&s, id] {
            for (const GamepadResolvedControl& control : s.canvas().scene().controls) {
                if (control.id == id)
                    return control.center * s.canvas().scene().displayScale;
            }
            return QPointF(-1, -1);
        };
        const struct {
            S section;
            bool showsTheMove;
        } cases[] = {
            {S::selectedElementIdentity, false}, {S::selectedElementArrangement, false},
            {S::selectedElementStyle, false},    {S::selectedElementHaptic, false},
            {S::selectedElementFill, false},     {S::selectedElementPosition, true},
            {S::selectedElementLayout, false},   {S::selectedElementCorners, false},
            {S::selectedElementEffects, false},
        };
        int direction = 1;
        for (const auto& c : cases) {
            const QString name = QString::number(int(c.section));
            const QPointer<QWidget> content = s.openInspectorSection(c.section);
            QVERIFY2(content, qPrintable(name));
            // The header's click took the keyboard focus; the canvas takes it back before the watch.
            QVERIFY(s.selectControl(id));
            QTest::qWait(50);
            const QWidget* shown = content;
            QStringList painted;  // the kinds of widget painted, for the failure message
            const PaintWatch paints([shown, &painted](const QWidget& widget) {
                const bool inside = &widget == shown || shown->isAncestorOf(&widget);
                if (inside)
                    painted << QString::fromLatin1(widget.metaObject()->className());
                return inside;
            });
            const QPointF from = centerOf();
            // Back and forth, so the control stays clear of the canvas's edges.
            Session::drag(&s.canvas(), from.toPoint(), (from + QPointF(40, 24) * direction).toPoint(), 4);
            direction = -direction;
            QTest::qWait(50);
            QVERIFY2(centerOf() != from, qPrintable(name));
            QVERIFY2(content && content->isVisible(), qPrintable(name + QStringLiteral(": built again")));
            if (c.showsTheMove)
                QVERIFY2(paints.count() > 0, qPrintable(name));
            else
                QVERIFY2(paints.count() == 0,
                         qPrintable(name + QStringLiteral(": painted ") + painted.join(u' ')));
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
