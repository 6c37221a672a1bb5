/*
 * Checks where a dragged gamepad control, or a selection of several, comes to rest on a 400 by 300
 * canvas. A single move takes a wanted centre and gives back a frame, its normalized centre and
 * perhaps an alignment guide; a selection move takes a translation and gives back the part of it
 * that may be applied. Snap targets and obstacles are passed as two separate lists, so a case can
 * try one stage without the other. The cases share constants but no changing state, so their order
 * does not matter.
 */
#include <QTest>

#include "designer/DesignerTestSupport.h"
#include "designer/GamepadMovePipeline.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

const QSizeF kCanvas(400, 300);
const auto kA = GamepadControlIdentity::builtin(GameButton::up);
const auto kB = GamepadControlIdentity::builtin(GameButton::down);

// Snapping to objects and snapping to the grid are switched separately, because the cases compare
// the same move with one of them on and off.
GamepadEditorGridSettings grid(bool objects, bool toGrid, double size = 16) {
    GamepadEditorGridSettings settings;
    settings.snapToObjects = objects;
    settings.snapToGrid = toGrid;
    settings.gridSize = size;
    return settings;
}

}  // namespace

class tst_GamepadMovePipeline : public QObject {
    Q_OBJECT

private slots:
    void singleControlIsClampedIntoTheCanvas() {
        const QRectF current(100, 100, 40, 40);
        // The second argument is the wanted centre, not the corner. A 40 by 40 frame centred on
        // (500, -30) would start at (480, -50); held inside the canvas it starts at (400 - 40, 0),
        // and its centre (380, 20) is what gets normalized.
        const GamepadSingleControlMove past =
            moveSingleControlGeometry(current, QPointF(500, -30), {}, {}, grid(true, false), kCanvas, 1);
        COMPARE_RECT(past.frame, QRectF(360, 0, 40, 40));
        QCOMPARE(past.normalizedCenter, QPointF(380.0 / 400, 20.0 / 300));
        // Wider than the canvas: centred on that axis.
        const GamepadSingleControlMove wide = moveSingleControlGeometry(
            QRectF(0, 0, 500, 40), QPointF(10, 100), {}, {}, grid(true, false), kCanvas, 1);
        QCOMPARE(wide.frame.center().x(), 200.0);
    }

    void gridHasTheLastWordAndDropsTheGuide() {
        const QRectF other(200, 100, 40, 40);
        // Snapped onto the other control's left edge (x 200): the guide holds.
        const GamepadSingleControlMove snapped = moveSingleControlGeometry(
            QRectF(0, 0, 30, 30), QPointF(217, 40), {other}, {other}, grid(true, false), kCanvas, 1);
        // Centred on (217, 40), the frame starts at (202, 25). Its left edge is 2 away from 200
        // and snaps; no line of the other control is near it on y, so 25 stays.
        COMPARE_RECT(snapped.frame, QRectF(200, 25, 30, 30));
        QVERIFY(snapped.guide);
        // The grid then moves it by more than 0.5: no guide.
        const GamepadSingleControlMove gridded = moveSingleControlGeometry(
            QRectF(0, 0, 30, 30), QPointF(217, 40), {other}, {other}, grid(true, true), kCanvas, 1);
        COMPARE_RECT(gridded.frame, QRectF(193, 33, 30, 30));
        QVERIFY(!gridded.guide);
        // Object snapping off: no guide at all.
        QVERIFY(!moveSingleControlGeometry(QRectF(0, 0, 30, 30), QPointF(217, 40), {other}, {other},
                                           grid(false, false), kCanvas, 1)
                     .guide);
    }

    void placementKeepsClearOrStays() {
        const QRectF obstacle(100, 100, 100, 100);
        const QRectF current(10, 10, 40, 40);
        // Dropped onto the obstacle: the nearest free place beside it.
        const GamepadSingleControlMove moved = moveSingleControlGeometry(
            current, QPointF(110, 150), {}, {obstacle}, grid(false, false), kCanvas, 1);
        // The drop covers x 90 to 130 and y 130 to 170. Going 30 left, until the right edge
        // touches 100, is shorter than 70 up or down or 110 right, so y is kept.
        COMPARE_RECT(moved.frame, QRectF(60, 130, 40, 40));
        // A canvas filled by the obstacle leaves the control where it is.
        const GamepadSingleControlMove stuck = moveSingleControlGeometry(
            current, QPointF(200, 150), {}, {QRectF(0, 0, 400, 300)}, grid(false, false), kCanvas, 1);
        QCOMPARE(stuck.frame, current);
    }

    void selectionStopsAtTheCanvasEdge() {
        // Snapshots carry centres, not corners: the first member spans x 40 to 80, so 40 is the
        // furthest the selection can go left. Both members share the one translation and so keep
        // their distance.
        const std::vector<GamepadControlDragSnapshot> snapshots{{kA, QPointF(60, 100), QSizeF(40, 40)},
                                                                {kB, QPointF(120, 150), QSizeF(20, 20)}};
        const GamepadSelectionTranslation t =
            resolveSelectionTranslation(snapshots, {}, {}, QPointF(-100, 0), grid(true, false), kCanvas, 1);
        QCOMPARE(t.translation, QPointF(-40, 0));
        QVERIFY(!t.guide);
    }

    // Qt Test calls this function before the test of the same name and then runs that test once
    // per row. Column names and types must match the QFETCH lines there.
    void selectionSnapsToTheGrid_data() {
        QTest::addColumn<double>("centerX");
        QTest::addColumn<double>("gridSize");
        QTest::addColumn<double>("landsAt");
        QTest::newRow("31 → 32") << 31.0 << 16.0 << 32.0;
        QTest::newRow("24 → 32") << 24.0 << 16.0 << 32.0;
        QTest::newRow("grid 2 is used as 4") << 31.0 << 2.0 << 32.0;
        // 100 / 128 is about 0.78, which rounds to one whole cell.
        QTest::newRow("grid 500 is used as 128") << 100.0 << 500.0 << 128.0;
    }
    void selectionSnapsToTheGrid() {
        QFETCH(double, centerX);
        QFETCH(double, gridSize);
        QFETCH(double, landsAt);
        GamepadEditorGridSettings settings = grid(false, true, gridSize);
        settings = settings.normalized();
        // Bounds 20 wide centred on x 31 (two members), at rest: the grid moves the bounds' centre.
        const std::vector<GamepadControlDragSnapshot> snapshots{
            {kA, QPointF(centerX - 5, 100), QSizeF(10, 10)}, {kB, QPointF(centerX + 5, 100), QSizeF(10, 10)}};
        const GamepadSelectionTranslation t =
            resolveSelectionTranslation(snapshots, {}, {}, QPointF(0, 0), settings, kCanvas, 1);
        QCOMPARE(centerX + t.translation.x(), landsAt);
    }

    void selectionHeldBackByAControlOutside() {
        const std::vector<GamepadControlDragSnapshot> snapshots{{kA, QPointF(50, 50), QSizeF(20, 20)},
                                                                {kB, QPointF(50, 100), QSizeF(20, 20)}};
        const QRectF obstacle(100, 40, 40, 20);
        // The full move would put the first member at x 110 to 130, centred on the obstacle's
        // middle at 120. It would line up but overlap, so it is cut back and no guide is reported.
        // The second member would pass below the obstacle, yet it stops with the first.
        const GamepadSelectionTranslation t = resolveSelectionTranslation(
            snapshots, {obstacle}, {obstacle}, QPointF(70, 0), grid(true, false), kCanvas, 1);
        // Stops short of x 100 (the moving right edge starts at 60) within 1/4096 of the move.
        QVERIFY(t.translation.x() <= 40 && t.translation.x() > 40 - 70.0 / 4096);
        QCOMPARE(t.translation.y(), 0.0);
        QVERIFY(!t.guide);
        // Touching is allowed: a move that ends flush against it is taken whole.
        const GamepadSelectionTranslation flush = resolveSelectionTranslation(
            snapshots, {}, {obstacle}, QPointF(40, 0), grid(false, false), kCanvas, 1);
        QCOMPARE(flush.translation, QPointF(40, 0));
    }

    void selectionThatCollidesAtOnceStays() {
        const std::vector<GamepadControlDragSnapshot> snapshots{{kA, QPointF(50, 50), QSizeF(20, 20)},
                                                                {kB, QPointF(90, 50), QSizeF(20, 20)}};
        // The second member already ends at x 100, where the obstacle begins, so any part of the
        // move to the right overlaps. The result is exactly zero, not a small remainder.
        const GamepadSelectionTranslation t = resolveSelectionTranslation(
            snapshots, {}, {QRectF(100, 40, 10, 20)}, QPointF(50, 0), grid(false, false), kCanvas, 1);
        QCOMPARE(t.translation, QPointF(0, 0));
        // With no members there is nothing to move, so the requested (5, 5) comes back as zero
        // even with both kinds of snapping on.
        QVERIFY(!resolveSelectionTranslation({}, {}, {}, QPointF(5, 5), grid(true, true), kCanvas, 1).guide);
        QCOMPARE(
            resolveSelectionTranslation({}, {}, {}, QPointF(5, 5), grid(true, true), kCanvas, 1).translation,
            QPointF(0, 0));
    }

    void selectionCentresOnAZeroWidthCanvas() {
        // A canvas side of 0 must not divide by zero: the centres stay finite.
        const std::vector<GamepadControlDragSnapshot> snapshots{{kA, QPointF(0, 10), QSizeF(0, 4)}};
        const std::vector<QPointF> centers = selectionMoveCenters(snapshots, QPointF(3, 3), QSizeF(0, 100));
        QCOMPARE(centers.size(), std::size_t(1));
        QVERIFY(std::isfinite(centers.front().x()) && std::isfinite(centers.front().y()));
        // The other axis is still worked out as usual: (10 + 3) / 100.
        QCOMPARE(centers.front().y(), 0.13);
        const std::vector<QPointF> normal = selectionMoveCenters({{kA, QPointF(50, 50), QSizeF(20, 20)}},
                                                                 QPointF(1000, -1000), QSizeF(400, 300));
        // The centre is clamped before it is normalized: 1050 is held at 390 and -950 at 10, half
        // the control's size inside the edges.
        QCOMPARE(normal.front(), QPointF(390.0 / 400, 10.0 / 300));
    }
};

// Plain geometry needs no GUI application object. The moc file is included below because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(tst_GamepadMovePipeline)
#include "tst_GamepadMovePipeline.moc"
