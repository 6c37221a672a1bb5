/*
 * Checks what the designer makes of the pointer: which selection a press leads to, which control
 * is hovered, which pair is measured, and which part of the canvas a point hits. Most tests share
 * three square controls, two of them overlapping, and give points in canvas coordinates with the
 * display scale beside them. Later entries in the control list lie on top. The controls are
 * rebuilt on each call, so a test may change its own copy without affecting the others.
 */
#include <QTest>

#include "designer/DesignerTestSupport.h"
#include "designer/GamepadDesignerHitTest.h"
#include "designer/GamepadDesignerHover.h"
#include "designer/GamepadDesignerSelection.h"

using namespace tavelo;
using namespace tavelo::testing;

// Lets the hover table hold "no control" as well as a control in one column.
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadControlIdentity>)

namespace {

const QSizeF kCanvas(400, 300);
const auto kA = GamepadControlIdentity::builtin(GameButton::up);
const auto kB = GamepadControlIdentity::builtin(GameButton::down);
const auto kC = GamepadControlIdentity::builtin(GameButton::left);

// A at (100, 100, 50, 50); B overlapping it at (130, 100, 50, 50), drawn above; C far away.
std::vector<GamepadResolvedControl> controls() {
    return {placedControl(kA, QRectF(100, 100, 50, 50)), placedControl(kB, QRectF(130, 100, 50, 50)),
            placedControl(kC, QRectF(300, 200, 40, 40))};
}

// The primary is the first identity in set order, not the first one written, and an empty set has
// no primary.
GamepadDesignerSelection selected(std::set<GamepadControlIdentity> ids, bool active = true) {
    return {ids.empty() ? std::nullopt : std::optional(*ids.begin()), ids, active};
}

}  // namespace

class tst_GamepadDesignerPointer : public QObject {
    Q_OBJECT

private slots:
    void pressSelects() {
        // Without Shift outside a multi-selection: just the pressed control.
        QCOMPARE(selected({kA, kB}).pressed(kC, false), GamepadDesignerSelection({kC, {kC}, true}));
        // Inside a multi-selection: the set stays, the pressed one becomes primary.
        QCOMPARE(selected({kA, kB, kC}).pressed(kB, false),
                 GamepadDesignerSelection({kB, {kA, kB, kC}, true}));
        // An inactive selection counts as empty, for Shift too.
        QCOMPARE(selected({kA, kB}, false).pressed(kB, false), GamepadDesignerSelection({kB, {kB}, true}));
        // The old members A and B are dropped even with Shift, because an inactive selection has
        // nothing to extend.
        QCOMPARE(selected({kA, kB}, false).pressed(kC, true), GamepadDesignerSelection({kC, {kC}, true}));
        // Shift adds and never removes.
        QCOMPARE(selected({kA}).pressed(kC, true), GamepadDesignerSelection({kC, {kA, kC}, true}));
        QCOMPARE(selected({kA, kC}).pressed(kA, true), GamepadDesignerSelection({kA, {kA, kC}, true}));
        // Clearing keeps the primary.
        QCOMPARE(selected({kA, kC}).cleared(), GamepadDesignerSelection({kA, {}, false}));
        // An inactive selection yields no controls even though its identities are still filled.
        QVERIFY(selectedResolvedControls(selected({kA, kC}, false), controls()).empty());
        QCOMPARE(selectedResolvedControls(selected({kC, kA}), controls()).front().id, kA);
    }

    void hover_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("scale");
        QTest::addColumn<std::optional<GamepadControlIdentity>>("hovered");
        QTest::addColumn<bool>("background");
        // C begins at x = 300, so 297 is 3 points outside and still within reach.
        QTest::newRow("3 view points outside hovers")
            << QPointF(297, 220) << 1.0 << std::optional(kC) << false;
        QTest::newRow("5 view points outside does not")
            << QPointF(295, 220) << 1.0 << std::optional<GamepadControlIdentity>() << true;
        // 1.5 canvas points at scale 2 are 3 view points.
        QTest::newRow("slop is in view points") << QPointF(298.5, 220) << 2.0 << std::optional(kC) << false;
        // The point lies in both A (x 100 to 150) and B (x 130 to 180), and B comes later in the
        // list.
        QTest::newRow("the topmost of two wins") << QPointF(140, 120) << 1.0 << std::optional(kB) << false;
        // Off the canvas neither a control nor the background is hovered, unlike a point on empty
        // canvas.
        QTest::newRow("outside the canvas")
            << QPointF(-1, 10) << 1.0 << std::optional<GamepadControlIdentity>() << false;
    }
    void hover() {
        QFETCH(QPointF, point);
        QFETCH(double, scale);
        QFETCH(std::optional<GamepadControlIdentity>, hovered);
        QFETCH(bool, background);
        const GamepadDesignerHover h = designerHover(point, controls(), {}, kCanvas, scale);
        QCOMPARE(h.hoveredControlID, hovered);
        QCOMPARE(h.isHoveringCanvasBackground, background);
    }

    void selectedControlIsNeverHovered() {
        const GamepadDesignerHover overSelected =
            designerHover(QPointF(310, 210), controls(), {kC}, kCanvas, 1);
        // A selected control is not hovered, but it still covers the canvas, so the background is
        // not hovered either.
        QVERIFY(!overSelected.hoveredControlID);
        QVERIFY(!overSelected.isHoveringCanvasBackground);
        // Under the selected top control lies an unselected one: that one is hovered.
        QCOMPARE(designerHover(QPointF(140, 120), controls(), {kB}, kCanvas, 1).hoveredControlID,
                 std::optional(kA));

        // A pair needs a first argument that is not selected and a second argument to pair it
        // with. The four cases fail on the same control twice, a missing second, a selected first
        // and a missing first.
        QVERIFY(!measurementPair(kB, kB, {kB}, controls()));
        QVERIFY(!measurementPair(kA, std::nullopt, {}, controls()));
        QVERIFY(!measurementPair(kA, kB, {kB, kA}, controls()));
        QVERIFY(!measurementPair(std::nullopt, kB, {kB}, controls()));
        // The control from the first argument becomes the second of the pair.
        QCOMPARE(measurementPair(kC, kB, {kB}, controls())->second.id, kC);
    }

    void hitTestFindsHandlesBeforeBodies() {
        std::vector<GamepadResolvedControl> all = controls();
        // Nothing selected: the topmost body, else the canvas.
        QCOMPARE(designerHitTest(QPointF(140, 120), all, {}, kCanvas, 1).control, std::optional(kB));
        // Background means on the canvas but on no control; x = 410 in the next check is past the
        // canvas width of 400 and counts as outside.
        QCOMPARE(designerHitTest(QPointF(10, 10), all, {}, kCanvas, 1).kind,
                 GamepadDesignerHitKind::background);
        QCOMPARE(designerHitTest(QPointF(410, 10), all, {}, kCanvas, 1).kind,
                 GamepadDesignerHitKind::outside);

        // C selected alone: its corner handles (11 view points), its radius handle and the rotation band.
        const GamepadDesignerSelection onlyC = selected({kC});
        // One point inside C's corner (340, 240), so the body is hit as well and the handle has to
        // win.
        const GamepadDesignerHit corner = designerHitTest(QPointF(339, 239), all, onlyC, kCanvas, 1);
        QCOMPARE(corner.kind, GamepadDesignerHitKind::resizeHandle);
        QCOMPARE(corner.corner, GamepadResizeHandleCorner::bottomTrailing);
        // 13 points in from C's top left corner, again over the body.
        QCOMPARE(designerHitTest(QPointF(313, 213), all, onlyC, kCanvas, 1).kind,
                 GamepadDesignerHitKind::radiusHandle);
        // 10 points above C's top edge is within the rotation band; 30 points above, in the next
        // check, is beyond it.
        QCOMPARE(designerHitTest(QPointF(320, 190), all, onlyC, kCanvas, 1).kind,
                 GamepadDesignerHitKind::rotationZone);
        QCOMPARE(designerHitTest(QPointF(320, 170), all, onlyC, kCanvas, 1).kind,
                 GamepadDesignerHitKind::background);
        // Inside C and 15 points from its nearest corner on both axes, clear of the handles, so
        // the body is hit.
        QCOMPARE(designerHitTest(QPointF(325, 225), all, onlyC, kCanvas, 1).kind,
                 GamepadDesignerHitKind::control);

        // A locked control offers no rotation band.
        all[2].isLocationLocked = true;
        // The same point as the rotation hit above; only the lock on C has changed.
        QCOMPARE(designerHitTest(QPointF(320, 190), all, onlyC, kCanvas, 1).kind,
                 GamepadDesignerHitKind::background);

        // Two selected: the group frame's handles, and no handles on the members.
        const GamepadDesignerHit group =
            designerHitTest(QPointF(100, 100), controls(), selected({kA, kB}), kCanvas, 1);
        // The frame around A and B is (100, 100, 80, 50), so the point is exactly on its top left
        // corner.
        QCOMPARE(group.kind, GamepadDesignerHitKind::groupHandle);
        QCOMPARE(group.corner, GamepadResizeHandleCorner::topLeading);
        // This is A's own bottom right corner, where A would have a handle if it were selected
        // alone.
        QCOMPARE(designerHitTest(QPointF(150, 150), controls(), selected({kA, kB}), kCanvas, 1).kind,
                 GamepadDesignerHitKind::control);
    }

    void hitTestTurnsWithTheControl() {
        // A 100 × 20 bar turned by 90 degrees stands upright.
        GamepadResolvedControl bar = placedControl(kA, QRectF(150, 140, 100, 20));
        // Turning about the centre (200, 150) makes the bar cover x 190 to 210 and y 100 to 200.
        bar.rotationDegrees = 90;
        // 40 points above the centre: outside the unturned bar, inside the turned one.
        QCOMPARE(designerHitTest(QPointF(200, 110), {bar}, {}, kCanvas, 1).kind,
                 GamepadDesignerHitKind::control);
        // The opposite case: 40 points to the right is inside the unturned bar only, so testing
        // the plain frame would wrongly hit it.
        QCOMPARE(designerHitTest(QPointF(240, 150), {bar}, {}, kCanvas, 1).kind,
                 GamepadDesignerHitKind::background);
    }
};

// Runs the tests with a core application and no GUI. The include after it brings in the generated
// meta-object code, which a Q_OBJECT class defined in a .cpp needs.
QTEST_GUILESS_MAIN(tst_GamepadDesignerPointer)
#include "tst_GamepadDesignerPointer.moc"
