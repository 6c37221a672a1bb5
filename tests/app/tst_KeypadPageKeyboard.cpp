#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <set>

#include "MainWindowSession.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadLayerRow.h"
#include "editor/canvas/GamepadLayersList.h"
#include "editor/canvas/GamepadToolbarButton.h"
#include "editor/views/GamepadCompactSetupsPanel.h"
#include "editor/views/GamepadSetupRow.h"
#include "editor/views/GamepadSetupTileList.h"
#include "editor/views/GamepadSetupsSidebar.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace Qt::StringLiterals;

namespace {

// The parts of the Keypad page in the order Tab walks them.
enum class PagePart { setups, canvasColumn, layers, inspector, elsewhere };

const char* partName(PagePart part) {
    switch (part) {
        case PagePart::setups:
            return "setups";
        case PagePart::canvasColumn:
            return "canvas column";
        case PagePart::layers:
            return "layers";
        case PagePart::inspector:
            return "inspector";
        case PagePart::elsewhere:
            break;
    }
    return "elsewhere";
}

PagePart partOf(MainWindowSession& session, const QWidget* widget) {
    GamepadCustomizationEditorView& view = session.keypadPage().editorView();
    const auto inside = [widget](const QWidget* root) {
        return root && (root == widget || root->isAncestorOf(widget));
    };
    // The narrow layout's column holds the compact setups panel and the canvas too: they are told apart
    // first.
    if (inside(view.layersSection()))
        return PagePart::layers;
    if (inside(view.setupsSidebar()) || inside(view.compactPanel()))
        return PagePart::setups;
    if (inside(view.canvasColumn()))
        return PagePart::canvasColumn;
    if (inside(view.inspectorSidebar()) || inside(view.narrowScroll()))
        return PagePart::inspector;
    return PagePart::elsewhere;
}

// A Tab stop as a failure message names it.
QString describe(const QWidget* widget) {
    return MainWindowSession::describe(widget);
}

QString describe(const std::vector<QWidget*>& stops) {
    QStringList names;
    for (const QWidget* stop : stops)
        names << describe(stop);
    return names.join(u", "_s);
}

QRectF frameOf(MainWindowSession& session, const GamepadControlIdentity& id) {
    for (const GamepadResolvedControl& control : session.canvas().scene().controls) {
        if (control.id == id)
            return control.frame();
    }
    return {};
}

}  // namespace

class KeypadPageKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // A person without a mouse: from launch to a control's X changed, with key events alone sent to the
    // window. On the way Tab walks the page in its order (the setups with their chevrons, the toolbar,
    // the canvas, the Layers, the inspector), the canvas hands the focus from control to control with the
    // selection following, the arrows still nudge, a toolbar menu and a Layers row answer Return and Space.
    void keyboardAloneChangesAControlsX() {
        MainWindowSession session(49721);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto focus = [] { return QApplication::focusWidget(); };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            MainWindowSession::pressKey(&window, key, modifiers);
        };
        // Tab until `reached` holds, noting every stop; a page of this size has far fewer stops.
        std::vector<QWidget*> stops;
        const auto tabUntil = [&](const auto& reached) {
            for (int presses = 0; presses < 300 && !reached(); ++presses) {
                press(Qt::Key_Tab);
                stops.push_back(focus());
            }
            return reached();
        };

        // The window's toolbar and sidebar: the Setup Guide button comes first, then the sections.
        QVERIFY(tabUntil([&] { return focus() == window.sidebar(); }));
        press(Qt::Key_Backtab);
        QCOMPARE(focus(), window.toolbar()->widgetForAction(window.setupGuideAction()));
        press(Qt::Key_Tab);
        for (int presses = 0; presses < 3 && window.selectedSection() != MacSidebarSection::gamepad;
             ++presses)
            press(Qt::Key_Down);
        QCOMPARE(window.selectedSection(), MacSidebarSection::gamepad);
        QTRY_VERIFY(session.keypadPage().isVisible());
        AppFixture::settleLayouts();

        // Into the page as far as the canvas.
        GamepadDesignerCanvas& canvas = session.canvas();
        GamepadCustomizationEditor& editor = session.editor();
        stops.clear();
        QVERIFY(tabUntil([&] { return focus() == &canvas; }));
        const GamepadSetupRow* firstRow = static_cast<GamepadSetupRow*>(
            session.keypadPage().editorView().setupsSidebar()->findChild<GamepadSetupRow*>());
        QVERIFY(firstRow);
        const auto* toolbar =
            session.keypadPage().editorView().canvasColumn()->findChild<GamepadCanvasToolbar*>();
        QVERIFY(toolbar);
        const std::array<const QWidget*, 4> expectedStops{firstRow, firstRow->chevron(),
                                                          toolbar->selectButton(), toolbar->styleButton()};
        for (const QWidget* expected : expectedStops)
            QVERIFY2(std::find(stops.begin(), stops.end(), expected) != stops.end(),
                     qPrintable(describe(expected) + u" was skipped; the stops: "_s + describe(stops)));
        const std::vector<QWidget*> toCanvas = stops;

        // A toolbar menu opens from the keyboard and Escape closes it.
        press(Qt::Key_Backtab);
        QCOMPARE(focus(), toolbar->styleButton());
        const qsizetype windows = MainWindowSession::visibleWindowCount();
        press(Qt::Key_Return);
        QTRY_VERIFY(toolbar->styleMenu()->isVisible());
        QCOMPARE(MainWindowSession::visibleWindowCount(), windows + 1);
        QTest::keyClick(toolbar->styleMenu(), Qt::Key_Escape);
        QTRY_COMPARE(MainWindowSession::visibleWindowCount(), windows);
        QTRY_COMPARE(focus(), toolbar->styleButton());
        press(Qt::Key_Tab);
        QCOMPARE(focus(), &canvas);

        // On the canvas, Tab and Shift+Tab move the focus from control to control, the selection with it.
        const std::vector<GamepadResolvedControl> controls = canvas.scene().controls;
        QVERIFY(controls.size() >= 3);
        QVERIFY(!editor.isControlSelectionActive());
        press(Qt::Key_Tab);
        QCOMPARE(focus(), &canvas);
        QCOMPARE(editor.selectedControlID(), controls[0].id);
        QVERIFY(editor.isControlSelectionActive());
        press(Qt::Key_Tab);
        QCOMPARE(editor.selectedControlID(), controls[1].id);
        QCOMPARE(editor.selectedControlIDs().size(), std::size_t(1));
        press(Qt::Key_Backtab);
        QCOMPARE(editor.selectedControlID(), controls[0].id);
        QCOMPARE(focus(), &canvas);
        // The arrows still move the selected control, by 1 point and 10 with Shift.
        const QRectF before = frameOf(session, controls[0].id);
        press(Qt::Key_Right);
        press(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(frameOf(session, controls[0].id).topLeft(), before.topLeft() + QPointF(1, 10));
        QCOMPARE(focus(), &canvas);

        // On through the canvas's other controls to the Layers; Space on a row selects its control.
        stops.clear();
        const auto* layers =
            qobject_cast<GamepadLayersList*>(session.keypadPage().editorView().layersSection());
        QVERIFY(layers);
        QVERIFY(tabUntil([&] { return partOf(session, focus()) == PagePart::layers; }));
        QCOMPARE(editor.selectedControlID(), controls.back().id);
        const std::vector<GamepadLayerRow*> rows = layers->visibleRows();
        const auto chosenRow = std::find_if(rows.begin(), rows.end(), [&](const GamepadLayerRow* row) {
            return row->selectButton() == focus();
        });
        QVERIFY(chosenRow != rows.end());
        QCOMPARE((*chosenRow)->selectButton()->accessibleName(), u"Select "_s + (*chosenRow)->item().title);
        QVERIFY(editor.selectedControlID() != (*chosenRow)->item().identity);
        press(Qt::Key_Space);
        const GamepadControlIdentity chosen = (*chosenRow)->item().identity;
        QCOMPARE(editor.selectedControlID(), chosen);
        QCOMPARE(focus(), (*chosenRow)->selectButton());

        // On to the inspector: open the Position section, then type the X.
        QVERIFY(tabUntil(
            [&] { return focus() && focus()->accessibleName() == u"Expand Position inspector section"_s; }));
        press(Qt::Key_Return);
        QVERIFY(tabUntil([&] { return focus() && focus()->accessibleName() == u"X position in points"_s; }));
        QVERIFY(frameOf(session, chosen).x() != 40.0);
        press(Qt::Key_A, Qt::ControlModifier);
        MainWindowSession::typeText(&window, u"40"_s);
        press(Qt::Key_Return);
        QCOMPARE(frameOf(session, chosen).x(), 40.0);
        QCOMPARE(editor.selectedControlID(), chosen);

        // The whole walk kept to the page's order.
        std::vector<QWidget*> walk = toCanvas;
        walk.insert(walk.end(), stops.begin(), stops.end());
        PagePart reached = PagePart::setups;
        QString order;
        for (const QWidget* stop : walk) {
            const PagePart part = partOf(session, stop);
            order += QString::fromLatin1(partName(part)) + u' ';
            QVERIFY2(part != PagePart::elsewhere && part >= reached, qPrintable(order));
            reached = part;
        }
        QCOMPARE(reached, PagePart::inspector);
    }

    // Without a pointer: on the canvas R chooses the Rectangle tool and Return draws its default shape,
    // selected, which the arrows then move; Send backward, pressed twice from the shape's Layers row, moves
    // it two places up the list with the focus staying on that row; Escape lets go of the selection in the
    // Layers and on the canvas.
    void keysDrawAShapeReorderItAndLetGo() {
        MainWindowSession session(49761);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto focus = [] { return QApplication::focusWidget(); };
        const auto press = [&](Qt::Key key) { MainWindowSession::pressKey(&window, key); };
        QVERIFY(session.showSectionByKeys(MacSidebarSection::gamepad));
        QTRY_VERIFY(session.keypadPage().isVisible());
        GamepadDesignerCanvas& canvas = session.canvas();
        GamepadCustomizationEditor& editor = session.editor();
        QVERIFY(session.pressUntil([&] { return focus() == &canvas; }));

        // Draw.
        const std::vector<GamepadResolvedControl> before = canvas.scene().controls;
        press(Qt::Key_R);
        QCOMPARE(editor.viewState().activeCanvasTool, GamepadCanvasTool::rectangle);
        press(Qt::Key_Return);
        const std::vector<GamepadResolvedControl> after = canvas.scene().controls;
        QCOMPARE(after.size(), before.size() + 1);
        const GamepadResolvedControl drawn = after.back();
        QCOMPARE(drawn.frame().size(), QSizeF(76, 76));
        QCOMPARE(editor.selectedControlID(), drawn.id);
        QVERIFY(editor.isControlSelectionActive());
        QCOMPARE(editor.viewState().activeCanvasTool, GamepadCanvasTool::select);
        QCOMPARE(window.undoAction()->text(), u"Undo Add Shape"_s);
        QCOMPARE(focus(), &canvas);
        press(Qt::Key_Left);
        QCOMPARE(frameOf(session, drawn.id).topLeft(), drawn.frame().topLeft() - QPointF(1, 0));

        // Two places up the Layers, the focus going with it.
        const auto* layers =
            qobject_cast<GamepadLayersList*>(session.keypadPage().editorView().layersSection());
        QVERIFY(layers);
        const auto rowOf = [&](const GamepadControlIdentity& id) -> std::pair<GamepadLayerRow*, std::size_t> {
            const std::vector<GamepadLayerRow*> rows = layers->visibleRows();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i]->item().identity == id)
                    return {rows[i], i};
            }
            return {nullptr, 0};
        };
        QVERIFY(session.pressUntil([&] { return focus() == rowOf(drawn.id).first->sendBackwardButton(); }));
        const std::size_t place = rowOf(drawn.id).second;
        QVERIFY(place >= 2);
        press(Qt::Key_Space);
        QCOMPARE(rowOf(drawn.id).second, place - 1);
        QCOMPARE(focus(), rowOf(drawn.id).first->sendBackwardButton());
        press(Qt::Key_Return);
        QCOMPARE(rowOf(drawn.id).second, place - 2);
        QCOMPARE(focus(), rowOf(drawn.id).first->sendBackwardButton());
        QCOMPARE(focus()->accessibleName(), u"Send Rectangle backward"_s);

        // Escape lets go of the selection, in the Layers and on the canvas; the focus stays.
        QVERIFY(editor.isControlSelectionActive());
        press(Qt::Key_Escape);
        QVERIFY(!editor.isControlSelectionActive());
        QCOMPARE(focus(), rowOf(drawn.id).first->sendBackwardButton());
        QVERIFY(session.pressUntil([&] { return focus() == &canvas; }, Qt::Key_Backtab));
        press(Qt::Key_Tab);
        QVERIFY(editor.isControlSelectionActive());
        press(Qt::Key_Escape);
        QVERIFY(!editor.isControlSelectionActive());
        QCOMPARE(focus(), &canvas);
    }

    // Keys in the inspector and the Layers keep to the widget that has the focus, and the focus stays on
    // the page: Right on the Output segmented control changes the segment and leaves the control where
    // it is; Escape on an inspector header lets go of the selection and hands the focus to the canvas,
    // not out of the page; Delete on a Layers row takes its control away and the focus to the row that
    // is now in its place.
    void inspectorAndLayersKeysKeepTheFocusOnThePage() {
        MainWindowSession session(49771);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto focus = [] { return QApplication::focusWidget(); };
        const auto press = [&](Qt::Key key) { MainWindowSession::pressKey(&window, key); };
        const auto named = [&](const QString& name) { return focus() && focus()->accessibleName() == name; };
        QVERIFY(session.showSectionByKeys(MacSidebarSection::gamepad));
        QTRY_VERIFY(session.keypadPage().isVisible());
        GamepadDesignerCanvas& canvas = session.canvas();
        GamepadCustomizationEditor& editor = session.editor();
        GamepadCustomizationEditorView& view = session.keypadPage().editorView();
        QVERIFY(session.pressUntil([&] { return focus() == &canvas; }));
        press(Qt::Key_Tab);
        QVERIFY(editor.isControlSelectionActive());

        // On through the canvas's controls, the last one staying selected, to the Output segmented
        // control, opening the Output section on the way.
        QVERIFY(session.pressUntil([&] {
            if (named(u"Expand Output inspector section"_s))
                press(Qt::Key_Return);
            return qobject_cast<GeistSegmentedControl*>(focus()) && named(u"Output"_s);
        }));
        auto* modes = static_cast<GeistSegmentedControl*>(focus());
        QVERIFY(editor.isControlSelectionActive());
        const GamepadControlIdentity chosen = editor.selectedControlID();
        const QRectF placed = frameOf(session, chosen);
        const int mode = modes->currentIndex();
        QVERIFY(mode >= 0 && mode + 1 < modes->count());
        press(Qt::Key_Right);
        QTRY_COMPARE(modes->currentIndex(), mode + 1);
        QCOMPARE(frameOf(session, chosen), placed);
        QCOMPARE(focus(), modes);
        QCOMPARE(editor.selectedControlID(), chosen);

        // Escape on an inspector header: the selection goes, the focus to the canvas.
        QVERIFY(session.pressUntil(
            [&] { return focus() && focus()->accessibleName().endsWith(u" Element inspector section"_s); }));
        QWidget* header = focus();
        press(Qt::Key_Escape);
        QVERIFY(!editor.isControlSelectionActive());
        QVERIFY2(focus() == &canvas,
                 qPrintable(describe(focus()) + u" after Escape on "_s + describe(header)));

        // Delete on the Layers row of a drawn shape: the focus goes to the row in its place.
        press(Qt::Key_R);
        press(Qt::Key_Return);
        const GamepadControlIdentity drawn = editor.selectedControlID();
        QVERIFY(drawn.uuid().has_value());
        const auto* layers = qobject_cast<GamepadLayersList*>(view.layersSection());
        QVERIFY(layers);
        const auto rowOf = [&](const GamepadControlIdentity& id) -> GamepadLayerRow* {
            for (GamepadLayerRow* row : layers->visibleRows()) {
                if (row->item().identity == id)
                    return row;
            }
            return nullptr;
        };
        QVERIFY(session.pressUntil([&] { return rowOf(drawn) && focus() == rowOf(drawn)->selectButton(); }));
        const std::vector<GamepadLayerRow*> before = layers->visibleRows();
        const auto place =
            std::size_t(std::find(before.begin(), before.end(), rowOf(drawn)) - before.begin());
        press(Qt::Key_Delete);
        QVERIFY(!rowOf(drawn));
        const std::vector<GamepadLayerRow*> after = layers->visibleRows();
        QCOMPARE(after.size(), before.size() - 1);
        GamepadLayerRow* neighbour = after[std::min(place, after.size() - 1)];
        QVERIFY2(
            focus() == neighbour->selectButton(),
            qPrintable(describe(focus()) + u" after Delete, not "_s + describe(neighbour->selectButton())));
        QVERIFY(focus()->isVisible());
    }

    // Space on the chevron of the setup below the open one opens its details and closes the open ones
    // above it: the chevron, which keeps the focus, moves up by more than the list shows, and the list
    // follows it so that it shows whole, also after a wheel turn over the list.
    void chevronKeepsInViewWhenSpaceMovesIt() {
        MainWindowSession session(49731);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        // Wide enough for the setups sidebar, short enough that the open setup's details fill its view.
        window.resize(1280, 560);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(session.showSectionByKeys(MacSidebarSection::gamepad));
        GamepadCustomizationEditorView& view = session.keypadPage().editorView();
        QTRY_VERIFY(view.isWideLayout());
        AppFixture::settleLayouts();

        GamepadEditorSetups& setups = session.editor().setups();
        const auto& profiles = setups.profiles();
        const auto open = std::find_if(profiles.begin(), profiles.end(), [&](const auto& profile) {
            return profile.id == setups.selectedProfileID();
        });
        QVERIFY(open != profiles.end() && std::next(open) != profiles.end());
        GamepadSetupTileList* rows = view.setupsSidebar()->rows();
        auto* openRow = static_cast<GamepadSetupRow*>(rows->tile(open->id));
        auto* nextRow = static_cast<GamepadSetupRow*>(rows->tile(std::next(open)->id));
        QVERIFY(openRow->isExpanded());
        QWidget* chevron = nextRow->chevron();
        QVERIFY(session.pressUntil([&] { return QApplication::focusWidget() == chevron; }));

        QWidget* viewport = rows->parentWidget();
        const auto shown = [&] { return QRect(chevron->mapTo(viewport, QPoint(0, 0)), chevron->size()); };
        QVERIFY2(viewport->rect().contains(shown()), qPrintable(u"before Space: %1 in %2"_s.arg(
                                                         describe(chevron), QString::number(shown().y()))));
        // A notch of the wheel over the list on the way leaves the list where the wheel put it, until the
        // key on the chevron.
        const int scrolledBefore = rows->mapTo(viewport, QPoint(0, 0)).y();
        QWidget* under = viewport->childAt(viewport->rect().center());
        QVERIFY(under);
        const QPoint at = under->mapFrom(viewport, viewport->rect().center());
        QWheelEvent wheel(QPointF(at), QPointF(under->mapToGlobal(at)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(under, &wheel);
        AppFixture::settleLayouts();
        QVERIFY(rows->mapTo(viewport, QPoint(0, 0)).y() != scrolledBefore);
        const int placeBefore = chevron->mapTo(rows, QPoint(0, 0)).y();
        MainWindowSession::pressKey(&window, Qt::Key_Space);
        QTRY_VERIFY(nextRow->isExpanded() && !openRow->isExpanded());
        AppFixture::settleLayouts();
        QCOMPARE(QApplication::focusWidget(), chevron);
        // The layout took it further up than the list shows, out of the view it was in.
        QVERIFY2(placeBefore - chevron->mapTo(rows, QPoint(0, 0)).y() > viewport->height(),
                 qPrintable(u"moved %1 pt in a view %2 pt high"_s
                                .arg(placeBefore - chevron->mapTo(rows, QPoint(0, 0)).y())
                                .arg(viewport->height())));
        QTRY_VERIFY2(
            viewport->rect().contains(shown()),
            qPrintable(
                u"the chevron is at y=%1 in a view %2 pt high"_s.arg(shown().y()).arg(viewport->height())));
    }

    // At the narrowest window the page is one scrolling column: the compact setups panel holding the
    // Layers, the canvas with its toolbar, the inspector panel. Tab still walks it in the page's order,
    // the Layers after the canvas, and each stop is scrolled into view as it takes the focus.
    void narrowPageTabsInThePagesOrder() {
        MainWindowSession session(49741);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        window.resize(MacContentView::minimumWindowSize);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(session.openKeypadPage());
        GamepadCustomizationEditorView& view = session.keypadPage().editorView();
        QTRY_VERIFY(!view.isWideLayout());
        QVERIFY(view.compactPanel()->isAncestorOf(view.layersSection()));

        window.sidebar()->setFocus(Qt::TabFocusReason);
        QWidget* viewport = view.narrowScroll()->viewport();
        std::vector<QWidget*> stops;
        for (int presses = 0; presses < 300; ++presses) {
            MainWindowSession::pressKey(&window, Qt::Key_Tab);
            QWidget* stop = QApplication::focusWidget();
            if (!stop || !view.isAncestorOf(stop)) {
                if (!stops.empty())
                    break;  // round the page and out of it
                continue;
            }
            stops.push_back(stop);
            const QRect shown(stop->mapTo(viewport, QPoint(0, 0)), stop->size());
            QVERIFY2(shown.intersects(viewport->rect()), qPrintable(describe(stop) + u" is out of view"_s));
        }
        PagePart reached = PagePart::setups;
        std::set<PagePart> parts;
        QString order;
        for (const QWidget* stop : stops) {
            const PagePart part = partOf(session, stop);
            order += QString::fromLatin1(partName(part)) + u' ';
            QVERIFY2(part != PagePart::elsewhere && part >= reached, qPrintable(order));
            reached = part;
            parts.insert(part);
        }
        QCOMPARE(parts, (std::set<PagePart>{PagePart::setups, PagePart::canvasColumn, PagePart::layers,
                                            PagePart::inspector}));
    }
};

QTEST_MAIN(KeypadPageKeyboardTest)
#include "tst_KeypadPageKeyboard.moc"
