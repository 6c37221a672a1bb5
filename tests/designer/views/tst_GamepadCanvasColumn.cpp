/*
 * Drives a whole canvas column and checks how it responds to zooming, to clicks beside the canvas
 * and to changes of tool and orientation. Three coordinate systems meet here: viewport points,
 * points of the scrolled content, and canvas points, which are content points less the canvas
 * origin, divided by the display scale. The cases act through commands or synthetic events and
 * read the outcome from the editor, the toolbar or the layout. Each case builds its own fixture,
 * so nothing carries over between them.
 */
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "designer/views/CanvasTestSupport.h"
#include "designer/views/GamepadCanvasToolbar.h"
#include "designer/views/GamepadEditingAppearanceBadge.h"
#include "designer/views/GamepadToolbarButton.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

const QUuid kA = QUuid::fromString(u"00000000-0000-4000-8000-00000000000A");

// The canvas point under a point of the scroll area's viewport.
QPointF canvasPointUnder(GamepadCanvasColumn& column, QPointF viewportPoint) {
    QScrollArea* scroll = column.scrollArea();
    // Scrolling moves the content under the viewport, so the scroll values are added before the
    // origin is taken off. Call this again after a zoom, since the origin, the scale and the
    // scroll values may all have changed.
    const QPointF content =
        viewportPoint + QPointF(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
    return (content - column.columnLayout().canvasOrigin()) / column.columnLayout().displayScale;
}

}  // namespace

class GamepadCanvasColumnTest : public QObject {
    Q_OBJECT

private slots:
    void zoomKeepsThePointUnderThePointer_data();
    void zoomKeepsThePointUnderThePointer();
    void clickBesideTheCanvasEndsTheMultiSelection();
    void toolbarFollowsTheEditor();
};

void GamepadCanvasColumnTest::zoomKeepsThePointUnderThePointer_data() {
    QTest::addColumn<double>("startZoom");
    QTest::addColumn<bool>("wheel");  // Ctrl+wheel rather than a zoom command
    QTest::addColumn<QPointF>("pointer");

    // The pointers lie away from the middle, because a zoom that merely kept the centre in place
    // could pass with a centred pointer.
    QTest::newRow("zoom in, off centre") << 1.3 << false << QPointF(300, 200);
    QTest::newRow("zoom in while scrolled") << 2.0 << false << QPointF(700, 420);
    QTest::newRow("ctrl+wheel") << 1.5 << true << QPointF(250, 380);
}

void GamepadCanvasColumnTest::zoomKeepsThePointUnderThePointer() {
    QFETCH(double, startZoom);
    QFETCH(bool, wheel);
    QFETCH(QPointF, pointer);

    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    QVERIFY(f.editor.editor->preferences().setCanvasZoomValue(startZoom));
    f.column.zoomBy(1, pointer);  // takes the stored zoom in
    QScrollArea* scroll = f.column.scrollArea();
    // A third of the way along leaves room to scroll in both directions, so the correction after
    // the zoom is less likely to be cut off at either end.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum() / 3);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 3);
    const double scaleBefore = f.column.columnLayout().displayScale;
    // Taken after scrolling and just before the zoom, so that the zoom alone can account for a
    // difference.
    const QPointF before = canvasPointUnder(f.column, pointer);

    if (wheel) {
        // An angle delta of 240 is two notches of a common wheel. The position is relative to the
        // viewport, so the event is sent there; sendEvent delivers it before returning and leaves
        // ownership with the caller, so a local event will do.
        QWheelEvent event(pointer, scroll->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &event);
    } else {
        f.column.zoomBy(1.25, pointer);
    }

    // Without a real change of scale the point would stay put by itself and the check below would
    // prove nothing.
    QCOMPARE_GT(f.column.columnLayout().displayScale, scaleBefore);
    const QPointF after = canvasPointUnder(f.column, pointer);
    // Scroll positions are whole view points.
    const double tolerance = 1 / f.column.columnLayout().displayScale;
    QVERIFY2(std::abs(after.x() - before.x()) <= tolerance && std::abs(after.y() - before.y()) <= tolerance,
             qPrintable(QStringLiteral("(%1, %2) moved to (%3, %4)")
                            .arg(before.x())
                            .arg(before.y())
                            .arg(after.x())
                            .arg(after.y())));
}

void GamepadCanvasColumnTest::clickBesideTheCanvasEndsTheMultiSelection() {
    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    const GamepadControlIdentity a = GamepadControlIdentity::custom(kA);
    // The selection names the primary control, the set of selected controls and whether
    // multi-selection is active.
    f.editor.editor->setControlSelection({a, {a}, true});
    QWidget* content = f.column.scrollArea()->widget();
    const QPointF beside = f.column.columnLayout().canvasOrigin() - QPointF(0, 5);
    // The point 5 above the canvas must still lie on the content widget, or the click would test
    // nothing.
    QVERIFY(beside.y() >= 0);

    // The drawing tool comes first because its click must leave the multi-selection active; the
    // click with the select tool then ends it.
    f.column.commands().selectCanvasTool(GamepadCanvasTool::ellipse);
    click(*content, beside);
    QVERIFY(f.editor.editor->isControlSelectionActive());

    f.column.commands().selectCanvasTool(GamepadCanvasTool::select);
    click(*content, beside);
    QVERIFY(!f.editor.editor->isControlSelectionActive());
    QVERIFY(f.editor.editor->selectedControlIDs().empty());
    // Ending the multi-selection empties the set but keeps the primary control selected.
    QCOMPARE(f.editor.editor->selectedControlID(), a);
}

// The Shape tools label shows the active drawing tool in its active colours, the Device frame label the
// orientation; the menus' entries are enabled as the document's limits allow when they open.
void GamepadCanvasColumnTest::toolbarFollowsTheEditor() {
    // Ten custom buttons on top of the default keypad fill the document up, so the shape menu has
    // nothing left to offer.
    GamepadCustomization full = GamepadCustomization::makeDefaultKeypad();
    for (int i = 0; i < 10; ++i)
        full.addCustomButton(QUuid::createUuid());
    CanvasFixture f(full.normalized());
    GamepadCanvasToolbar& toolbar = *f.column.toolbar();
    QVERIFY(toolbar.selectButton()->isActive());
    QVERIFY(!toolbar.shapeButton()->isActive());
    QCOMPARE(toolbar.shapeButton()->symbol(), QStringLiteral("rectangle"));
    QCOMPARE(toolbar.deviceButton()->symbol(), QStringLiteral("iphone.landscape"));

    f.column.commands().selectCanvasTool(GamepadCanvasTool::star);
    QVERIFY(!toolbar.selectButton()->isActive());
    QVERIFY(toolbar.shapeButton()->isActive());
    QCOMPARE(toolbar.shapeButton()->symbol(), QStringLiteral("star"));

    // The entries are brought up to date when a menu is about to open. Emitting the signal does
    // that without showing a popup.
    emit toolbar.shapeMenu()->aboutToShow();
    for (QAction* entry : toolbar.shapeMenu()->actions())
        QVERIFY(!entry->isEnabled());
    emit toolbar.layoutMenu()->aboutToShow();
    QStringList enabled;
    for (QAction* entry : toolbar.layoutMenu()->actions()) {
        // Separators are actions too and would add empty texts to the list.
        if (!entry->isSeparator() && entry->isEnabled())
            enabled.append(entry->text());
    }
    // QStringList compares in order, so this fixes the sequence of the enabled entries as well as
    // their names.
    QCOMPARE(enabled,
             (QStringList{QStringLiteral("Show Default Controls"), QStringLiteral("Hide Built-in Controls"),
                          QStringLiteral("Reset Key Layout")}));

    f.column.commands().setCanvasOrientation(GamepadEditorDeviceOrientation::portrait);
    QCOMPARE(toolbar.deviceButton()->symbol(), QStringLiteral("iphone"));
    QCOMPARE(f.column.appearanceBadge()->frameLine(), QStringLiteral("iPhone 17 Pro Portrait"));
}

// Widgets need a full QApplication, so the guiless variant will not do here.
QTEST_MAIN(GamepadCanvasColumnTest)
#include "tst_GamepadCanvasColumn.moc"
