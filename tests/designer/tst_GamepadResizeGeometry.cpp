/*
 * Checks how dragging a corner handle resizes one control or a group. For one control, size limits
 * are worked out from its unscaled base size and the canvas, and the frame is then computed from
 * the handle, the drag and those limits. For a group, makeGroupResizeState captures the starting
 * bounds and the limits of its members, groupResizeBounds turns a drag into new bounds, and the
 * member frames follow from those bounds. Both ways stop short of frames they must not overlap,
 * while touching is allowed.
 */
#include <QTest>

#include "designer/DesignerTestSupport.h"
#include "designer/GamepadGroupResize.h"
#include "designer/GamepadResizeGeometry.h"

using namespace tavelo;
using namespace tavelo::testing;

// Makes the corner a meta type so that a test data column can carry it. The macro specialises a Qt
// template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(tavelo::GamepadResizeHandleCorner)

namespace {

const QSizeF kCanvas(400, 300);
using Corner = GamepadResizeHandleCorner;

// The frame is the size as shown, with the scale already in it. Group state divides the scale out
// again, so a 10 point frame at scale 2 has a base of 5; raising the scale here lowers the room
// left to grow.
GamepadResolvedControl control(GameButton button, const QRectF& frame, double scale = 1) {
    GamepadResolvedControl c = placedControl(GamepadControlIdentity::builtin(button), frame);
    c.layoutCustomization.widthScale = scale;
    c.layoutCustomization.heightScale = scale;
    return c;
}

}  // namespace

class tst_GamepadResizeGeometry : public QObject {
    Q_OBJECT

private slots:
    void limitsOfOneControl() {
        // The base is the shown size divided by the scale of its axis: 100 / 2 and 50 / 0.5.
        const QSizeF base = baseControlSize(QSizeF(100, 50), 2, 0.5);
        QCOMPARE(base, QSizeF(50, 100));
        // A zero size with a zero scale must still give a usable base, so both sides come out as
        // 1.
        QCOMPARE(baseControlSize(QSizeF(0, 0), 0, 1), QSizeF(1, 1));
        const GamepadResizeLimits limits = controlResizeLimits(QSizeF(100, 50), kCanvas);
        QCOMPARE(limits.minimum, QSizeF(1, 1));
        // Eight times the base would be 800 by 400, so here the canvas is the tighter limit on
        // both axes.
        QCOMPARE(limits.maximum, QSizeF(400, 300));
        // The axes are limited separately: the width stops at 8 * 20 = 160, the height at the
        // canvas.
        QCOMPARE(controlResizeLimits(QSizeF(20, 5000), kCanvas).maximum, QSizeF(160, 300));
        // For a very large base the minimum rises above 1, here to 5 for 5000. It is not lowered
        // to fit the canvas, which is only 2 wide.
        QCOMPARE(controlResizeLimits(QSizeF(5000, 20), QSizeF(2, 300)).minimum, QSizeF(5, 1));
    }

    void resizeByCorner_data() {
        QTest::addColumn<Corner>("corner");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("resized");
        // Start 100 × 50 at (100, 100), scale 1.
        QTest::newRow("bottom trailing grows")
            << Corner::bottomTrailing << QPointF(20, 10) << QRectF(100, 100, 120, 60);
        // The far corner is (200, 150). The leading and top edges move to 90 and 80, so the size
        // becomes 110 by 70 and that corner does not shift.
        QTest::newRow("top leading keeps the far corner")
            << Corner::topLeading << QPointF(-10, -20) << QRectF(90, 80, 110, 70);
        // The dragged corner would land at (400, 350), beyond the far corner. The frame does not
        // flip over; it keeps (200, 150) and shrinks to the minimum, starting at (199, 149).
        QTest::newRow("top leading past the far corner stops at 1 point")
            << Corner::topLeading << QPointF(300, 300) << QRectF(199, 149, 1, 1);
        // The edge is held at 400, which leaves a width of 300 from the fixed left edge at 100.
        QTest::newRow("trailing edge stops at the canvas")
            << Corner::topTrailing << QPointF(500, 0) << QRectF(100, 100, 300, 50);
        QTest::newRow("leading edge stops at 0")
            << Corner::bottomLeading << QPointF(-500, 0) << QRectF(0, 100, 200, 50);
        QTest::newRow("axes are independent")
            << Corner::bottomTrailing << QPointF(30, -5) << QRectF(100, 100, 130, 45);
    }
    void resizeByCorner() {
        QFETCH(Corner, corner);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, resized);
        const GamepadResizeLimits limits = controlResizeLimits(QSizeF(100, 50), kCanvas);
        COMPARE_RECT(resizedFrame(QRectF(100, 100, 100, 50), corner, delta, limits, kCanvas), resized);
    }

    void growthStopsAtEightTimesTheBase() {
        // The canvas is made large so that the limit of 8 * 20 = 160 is reached long before the
        // edge at 1000.
        const GamepadResizeLimits limits = controlResizeLimits(QSizeF(20, 20), QSizeF(1000, 1000));
        COMPARE_RECT(resizedFrame(QRectF(0, 0, 20, 20), Corner::bottomTrailing, QPointF(900, 900), limits,
                                  QSizeF(1000, 1000)),
                     QRectF(0, 0, 160, 160));
    }

    void resizeStopsShortOfANeighbour() {
        const GamepadResizeLimits limits = controlResizeLimits(QSizeF(50, 50), kCanvas);
        const QRectF start(0, 0, 50, 50);
        const QRectF neighbour(80, 0, 40, 40);
        const QRectF r =
            resizedFrameClearOf(start, Corner::bottomTrailing, QPointF(100, 0), limits, kCanvas, {neighbour});
        // The whole drag would reach x 150 and run into the neighbour at 80. The result may fall
        // short of contact by less than 1/4096 of the drag, about 0.024 points, but it may not go
        // past it.
        QVERIFY(r.right() <= 80 && r.right() > 80 - 100.0 / 4096);
        // Touching is allowed.
        COMPARE_RECT(
            resizedFrameClearOf(start, Corner::bottomTrailing, QPointF(30, 0), limits, kCanvas, {neighbour}),
            QRectF(0, 0, 80, 50));
        // Already touching and growing into it: every fraction collides, the start frame stays.
        COMPARE_RECT(resizedFrameClearOf(QRectF(0, 0, 80, 50), Corner::bottomTrailing, QPointF(10, 0), limits,
                                         kCanvas, {neighbour}),
                     QRectF(0, 0, 80, 50));
    }

    // Locked controls are left out before the members are counted, so one free and one locked
    // control make no group.
    void groupStateNeedsTwoUnlockedControls() {
        QVERIFY(!makeGroupResizeState(Corner::topLeading, {control(GameButton::up, QRectF(0, 0, 10, 10))},
                                      kCanvas));
        GamepadResolvedControl locked = control(GameButton::down, QRectF(50, 50, 10, 10));
        locked.isLocationLocked = true;
        QVERIFY(!makeGroupResizeState(Corner::topLeading,
                                      {control(GameButton::up, QRectF(0, 0, 10, 10)), locked}, kCanvas));
        const auto state = makeGroupResizeState(Corner::topLeading,
                                                {control(GameButton::up, QRectF(0, 0, 10, 10), 2),
                                                 control(GameButton::down, QRectF(50, 50, 0, 0))},
                                                kCanvas);
        // QRectF's own union skips a null rectangle, which would leave bounds of 10 by 10 here;
        // the expected 50 by 50 includes the empty member's position.
        QVERIFY(state);
        // A zero-size member still counts in the bounds.
        COMPARE_RECT(state->startBounds, QRectF(0, 0, 50, 50));
        // 10 / 2 gives a base of 5, and eight times that gives the maximum of 40.
        QCOMPARE(state->controls[0].baseSize, QSizeF(5, 5));
        QCOMPARE(state->controls[0].maxSize, QSizeF(40, 40));
        QCOMPARE(state->controls[1].minSize, QSizeF(1, 1));
    }

    void groupLimitsFollowTheMostConstrainedMember_data() {
        QTest::addColumn<double>("scaleA");
        QTest::addColumn<double>("scaleB");
        QTest::addColumn<QSizeF>("minimum");
        QTest::addColumn<QSizeF>("maximum");
        // Members 20 × 20 in bounds 100 × 100. At scale 1 a member may shrink to 1 (ratio 0.05) and grow to
        // 160 (ratio 8); at scale 4 it may only grow to 40 (ratio 2).
        QTest::newRow("both at scale 1") << 1.0 << 1.0 << QSizeF(5, 5) << QSizeF(400, 300);
        // A member of 20 at scale 4 has a base of 5 and a maximum of 40. Its ratio of 2 holds the
        // whole group to 200, although the other member could grow by 8.
        QTest::newRow("one at scale 4") << 1.0 << 4.0 << QSizeF(5, 5) << QSizeF(200, 200);
    }
    void groupLimitsFollowTheMostConstrainedMember() {
        QFETCH(double, scaleA);
        QFETCH(double, scaleB);
        QFETCH(QSizeF, minimum);
        QFETCH(QSizeF, maximum);
        const auto state = makeGroupResizeState(Corner::bottomTrailing,
                                                {control(GameButton::up, QRectF(0, 0, 20, 20), scaleA),
                                                 control(GameButton::down, QRectF(80, 80, 20, 20), scaleB)},
                                                kCanvas);
        const GamepadResizeLimits limits = groupSizeLimits(*state, kCanvas);
        QCOMPARE(limits.minimum, minimum);
        QCOMPARE(limits.maximum, maximum);
    }

    void groupMembersScaleInProportion() {
        const auto state = makeGroupResizeState(Corner::bottomTrailing,
                                                {control(GameButton::up, QRectF(0, 0, 20, 20)),
                                                 control(GameButton::down, QRectF(80, 40, 20, 20))},
                                                kCanvas);
        // The starting bounds are 100 by 60, so the drag gives 120 by 70.
        const QRectF bounds = groupResizeBounds(*state, QPointF(20, 10), kCanvas, {});
        COMPARE_RECT(bounds, QRectF(0, 0, 120, 70));
        const std::vector<QRectF> frames = groupMemberFrames(*state, bounds);
        // Factors 1.2 and 70/60: both grow alike, the far one moves further.
        COMPARE_RECT(frames[0], QRectF(12 - 12, 70.0 / 60 * 10 - 70.0 / 60 * 10, 24, 70.0 / 60 * 20));
        // The member's centre (90, 50) is scaled from the bounds' origin to (108, 58.33), and its
        // size is scaled by the same factors around that centre.
        COMPARE_RECT(frames[1], QRectF(108 - 12, 70.0 / 60 * 50 - 70.0 / 60 * 10, 24, 70.0 / 60 * 20));
        // The top-leading handle keeps the bottom-trailing corner.
        const auto fromTop = makeGroupResizeState(Corner::topLeading,
                                                  {control(GameButton::up, QRectF(100, 100, 20, 20)),
                                                   control(GameButton::down, QRectF(180, 140, 20, 20))},
                                                  kCanvas);
        // The drag asks for a corner far outside the canvas. It is held at (0, 0), so the bounds
        // grow to 200 by 160.
        const QRectF shrunk = groupResizeBounds(*fromTop, QPointF(-500, -500), kCanvas, {});
        QCOMPARE(shrunk.bottomRight(), QPointF(200, 160));
        QCOMPARE(shrunk.topLeft(), QPointF(0, 0));
    }

    void groupMemberAtItsMaximumKeepsItsPlace() {
        // At scale 8 the base is 20 / 8 = 2.5 and the maximum 20, the size the member already has.
        const auto state = makeGroupResizeState(Corner::bottomTrailing,
                                                {control(GameButton::up, QRectF(0, 0, 20, 20), 8),
                                                 control(GameButton::down, QRectF(80, 0, 20, 20))},
                                                QSizeF(1000, 1000));
        // The scale-8 member cannot grow, so the group cannot either.
        COMPARE_RECT(groupResizeBounds(*state, QPointF(50, 50), QSizeF(1000, 1000), {}),
                     QRectF(0, 0, 100, 20));
        const GamepadGroupResizeControlState& member = state->controls[0];
        // Called directly, with bounds twice as large as the group limit would allow. The size is
        // held at 20, but the centre still follows the bounds from (10, 10) to (20, 20).
        const QRectF frame = groupMemberFrame(member, QRectF(0, 0, 100, 20), QRectF(0, 0, 200, 40));
        QCOMPARE(frame.size(), QSizeF(20, 20));
        QCOMPARE(frame.center(), QPointF(20, 20));
    }

    void groupStopsShortOfAControlOutside() {
        const auto state = makeGroupResizeState(
            Corner::bottomTrailing,
            {control(GameButton::up, QRectF(0, 0, 20, 20)), control(GameButton::down, QRectF(40, 0, 20, 20))},
            kCanvas);
        const QRectF outside(100, 0, 20, 20);
        // The bounds start 60 wide and the full drag would make them 160, through the control at x
        // 100.
        const QRectF bounds = groupResizeBounds(*state, QPointF(100, 0), kCanvas, {outside});
        QVERIFY(bounds.right() <= 100 && bounds.right() > 100 - 100.0 / 4096);
        // Even the smallest step collides: the start bounds.
        const auto touching = makeGroupResizeState(
            Corner::bottomTrailing,
            {control(GameButton::up, QRectF(0, 0, 20, 20)), control(GameButton::down, QRectF(80, 0, 20, 20))},
            kCanvas);
        // These bounds already end at 100, so the exact start is expected, with no tolerance.
        COMPARE_RECT(groupResizeBounds(*touching, QPointF(10, 0), kCanvas, {outside}), QRectF(0, 0, 100, 20));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadResizeGeometry)
#include "tst_GamepadResizeGeometry.moc"
