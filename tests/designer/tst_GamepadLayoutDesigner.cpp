/*
 * Drives the layout designer with pointer, key and tool events and checks what it does to the
 * document, the selection, the tool and the undo steps. Each test builds a FakeDesignerPort with a
 * document, sets the selection or tool on it, and hands it to a designer, which reads and changes
 * that same port. The tests then look at the port's document, writes and undoNames. The port is
 * declared before its designer, so it outlives it. Events are given in view points, while the
 * document stores centres as fractions of the canvas and sizes as scales of a base size.
 */
#include <QTest>

#include "designer/DesignerTestSupport.h"
#include "designer/FakeDesignerPort.h"
#include "designer/GamepadLayoutDesigner.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::testing;

namespace {

// On a 500 × 250 canvas a custom control at scale 1 is 60 × 60 (0.24 × 250). Every built-in control is
// hidden, so only the custom controls below are on the canvas.
const QSizeF kCanvas(500, 250);
const QUuid kA = QUuid::fromString(u"00000000-0000-4000-8000-00000000000A");
const QUuid kB = QUuid::fromString(u"00000000-0000-4000-8000-00000000000B");
const QUuid kC = QUuid::fromString(u"00000000-0000-4000-8000-00000000000C");
// The drawing tests pass the designer a callback that returns this id, so the control it adds can
// be looked up afterwards.
const QUuid kNew = QUuid::fromString(u"00000000-0000-4000-8000-0000000000FF");

GamepadControlIdentity id(const QUuid& uuid) {
    return GamepadControlIdentity::custom(uuid);
}

// The defaults let a test name just an id and a centre; braces fill the members in this order, so
// a shape can't be given without the lock before it.
struct Placed {
    QUuid id;
    QPointF center;  // canvas points
    bool locked = false;
    GamepadButtonShapeStyle shape = GamepadButtonShapeStyle::roundedRectangle;
};

// Builds a document with the given controls. Centres are divided by kCanvas, so (100, 100) is
// stored as (0.2, 0.4); a port with another canvas size would show them elsewhere.
GamepadCustomization keypad(std::initializer_list<Placed> controls) {
    GamepadCustomization d = GamepadCustomization::makeDefaultKeypad();
    for (const Placed& p : controls) {
        d.addCustomButton(p.id);
        // Fetched anew in each round, because adding the next button may move the list's elements
        // and leave an older reference dangling.
        GamepadCustomButton& added = d.customButtons.back();
        added.layout.centerX = p.center.x() / kCanvas.width();
        added.layout.centerY = p.center.y() / kCanvas.height();
        added.layout.isLocationLocked = p.locked;
        added.layout.shape = p.shape;
    }
    return d.normalized();
}

// The reference points into d, so d must outlive it and its button list must not change meanwhile.
// An unknown id ends the whole test program through qFatal, which is why no return follows.
const GamepadCustomButton& custom(const GamepadCustomization& d, const QUuid& uuid) {
    for (const GamepadCustomButton& c : d.customButtons) {
        if (c.id == uuid)
            return c;
    }
    qFatal("no control");
}

// The inverse of what keypad() stores: 0.2 × 500 = 100. Both centre values must be set, as they
// are dereferenced unchecked, and the port must use kCanvas for the points to be right.
QPointF centre(const GamepadCustomization& d, const QUuid& uuid) {
    const GamepadButtonCustomization& layout = custom(d, uuid).layout;
    return QPointF(*layout.centerX * kCanvas.width(), *layout.centerY * kCanvas.height());
}

// Looks the control up after layout, so the tests can check the frame that results and not just
// the stored scales. It lays out against kCanvas whatever canvas the port has.
GamepadResolvedControl resolved(const GamepadCustomization& d, const QUuid& uuid) {
    for (const GamepadResolvedControl& c : d.resolvedControls(kCanvas)) {
        if (c.id == id(uuid))
            return c;
    }
    qFatal("not on the canvas");
}

// One press, the drag steps and the release, all in view points.
void gesture(GamepadLayoutDesigner& designer, QPointF press, std::initializer_list<QPointF> steps) {
    designer.pointerPressed(press);
    // With no steps the release falls on the press point, which makes the gesture a plain click.
    QPointF last = press;
    for (const QPointF& step : steps) {
        designer.pointerDragged(step);
        last = step;
    }
    designer.pointerReleased(last);
}

}  // namespace

class tst_GamepadLayoutDesigner : public QObject {
    Q_OBJECT

private slots:
    void clickSelectsAndWritesNothing() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {300, 100}}}), kCanvas);
        GamepadLayoutDesigner designer(port);
        gesture(designer, QPointF(100, 100), {});
        // The braces hold the primary control, the set of selected controls and whether the
        // selection is active, in that order.
        QCOMPARE(port.current, GamepadDesignerSelection({id(kA), {id(kA)}, true}));
        QVERIFY(port.writes.empty());
        QVERIFY(port.undoNames.isEmpty());
        QVERIFY(!designer.activeDrag());
    }

    void moveThreshold_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("travel");  // view points
        QTest::addColumn<bool>("moves");
        QTest::newRow("3.9 view points") << 1.0 << 3.9 << false;
        QTest::newRow("exactly 4") << 1.0 << 4.0 << true;
        // At scale 2 this is a travel of just 2 canvas points and still counts as a drag: the
        // threshold is measured on the screen, not on the canvas.
        QTest::newRow("4 view points at scale 2") << 2.0 << 4.0 << true;
        QTest::newRow("3.9 view points at scale 2") << 2.0 << 3.9 << false;
    }
    void moveThreshold() {
        QFETCH(double, scale);
        QFETCH(double, travel);
        QFETCH(bool, moves);
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas, scale);
        GamepadLayoutDesigner designer(port);
        // The control's centre is canvas point (100, 100), so the press must be scaled to hit it.
        const QPointF press(100 * scale, 100 * scale);
        gesture(designer, press, {press + QPointF(travel, 0)});
        QCOMPARE(port.writes.size(), std::size_t(moves ? 1 : 0));
        // Once the threshold is reached the whole travel counts: 4 view points at scale 1 lead to
        // 104, and at scale 2 to 102. Nothing is taken off for the first 4.
        if (moves)
            QCOMPARE(centre(port.document, kA).x(), 100 + travel / scale);
    }

    void dragWritesEveryStepUnderOneUndoStep() {
        // B fills 370 to 430 by 170 to 230, far from A's edges on all the steps, so no alignment
        // pulls A off the pointer and the final centre can be compared exactly.
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {400, 200}}}), kCanvas);
        GamepadLayoutDesigner designer(port);
        gesture(
            designer, QPointF(100, 100),
            {QPointF(102, 100), QPointF(110, 100), QPointF(120, 105), QPointF(120, 105), QPointF(140, 110)});
        // The first step is under the threshold and the fourth repeats the third: three writes.
        QCOMPARE(port.events, QStringList({u"undo:Move Key"_s, u"write"_s, u"write"_s, u"write"_s}));
        QCOMPARE(centre(port.document, kA), QPointF(140, 110));
        QVERIFY(!designer.activeDrag());
        QVERIFY(!designer.activeAlignmentGuide());
        // A second drag is a second step.
        gesture(designer, QPointF(140, 110), {QPointF(160, 110)});
        // The release closed the first undo step; without that, the second drag would run on under
        // the same one.
        QCOMPARE(port.undoNames, QStringList({u"Move Key"_s, u"Move Key"_s}));
    }

    void snapsAndShowsTheGuideWhileDragging() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {300, 100}}}), kCanvas);
        GamepadLayoutDesigner designer(port);
        // The events are spelled out here, since gesture() releases at the end and the guide has
        // to be checked while the button is still down.
        designer.pointerPressed(QPointF(100, 100));
        // 5 points off B's top edge: pulled onto it, and the guide shows.
        designer.pointerDragged(QPointF(110, 105));
        // A's top would be at 75 against B's 70, within the default tolerance of 6, so y becomes
        // 100. In x nothing is near and A follows the pointer to 110.
        QCOMPARE(centre(port.document, kA), QPointF(110, 100));
        QVERIFY(designer.activeAlignmentGuide());
        designer.pointerReleased(QPointF(110, 105));
        QVERIFY(!designer.activeAlignmentGuide());
    }

    void lockedControlIsSelectedButNeverMoves() {
        FakeDesignerPort port(keypad({{kA, {100, 100}, true}}), kCanvas);
        GamepadLayoutDesigner designer(port);
        // The travel is far over the threshold, so it is the lock that stops the move; the press
        // still selects.
        gesture(designer, QPointF(100, 100), {QPointF(200, 150)});
        QCOMPARE(port.current.primary, std::optional(id(kA)));
        QVERIFY(port.writes.empty());
        QVERIFY(port.undoNames.isEmpty());
    }

    void movingASelection() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {200, 100}}, {kC, {300, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA), id(kB), id(kC)}, true};
        GamepadLayoutDesigner designer(port);
        // The press is on B, already a member, so the selection stays whole instead of shrinking
        // to B, and B becomes the primary control.
        gesture(designer, QPointF(200, 100), {QPointF(210, 120), QPointF(220, 140)});
        QCOMPARE(port.undoNames, QStringList({u"Move Selection"_s}));
        // One write per drag step, with all three controls in it, rather than one write per
        // control.
        QCOMPARE(port.writes.size(), std::size_t(2));
        // The total travel is (20, 40), and each member gets the same offset, so their spacing is
        // kept.
        QCOMPARE(centre(port.document, kA), QPointF(120, 140));
        QCOMPARE(centre(port.document, kB), QPointF(220, 140));
        QCOMPARE(centre(port.document, kC), QPointF(320, 140));
        QCOMPARE(port.current.primary, std::optional(id(kB)));
    }

    void aLockedMemberLeavesASingleMove() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {300, 100}, true}}), kCanvas);
        port.current = {id(kA), {id(kA), id(kB)}, true};
        GamepadLayoutDesigner designer(port);
        gesture(designer, QPointF(100, 100), {QPointF(100, 180)});
        // With B locked one movable control is left, so the step carries the name for a single key
        // although two are selected.
        QCOMPARE(port.undoNames, QStringList({u"Move Key"_s}));
        QCOMPARE(centre(port.document, kA), QPointF(100, 180));
        QCOMPARE(centre(port.document, kB), QPointF(300, 100));
    }

    void shiftPressAddsAndMovesTheEnlargedSelection() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {300, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA)}, true};
        GamepadLayoutDesigner designer(port);
        // The first argument is the Option key, the second Shift. Shift has to be down before the
        // press, because the press is what changes the selection.
        designer.modifierKeysChanged(false, true);
        gesture(designer, QPointF(300, 100), {QPointF(300, 150)});
        // B joins A instead of replacing it and becomes primary. The same gesture then drags both,
        // so A goes down by 50 as well.
        QCOMPARE(port.current, GamepadDesignerSelection({id(kB), {id(kA), id(kB)}, true}));
        QCOMPARE(port.undoNames, QStringList({u"Move Selection"_s}));
        QCOMPARE(centre(port.document, kA), QPointF(100, 150));
    }

    void aMoveThatChangesNothingRecordsNothing() {
        // On a 100 × 250 canvas controls are 50 × 50; B, five times as high, fills the right half, so A,
        // dragged into it, has nowhere nearer to go than where it is.
        GamepadCustomization d = GamepadCustomization::makeDefaultKeypad();
        // Built by hand because keypad() divides by the size of kCanvas, and this canvas is 100
        // points wide.
        d.addCustomButton(kA);
        d.addCustomButton(kB);
        d.customButtons[0].layout.centerX = 0.25;
        d.customButtons[0].layout.centerY = 0.5;
        d.customButtons[1].layout.centerX = 0.75;
        d.customButtons[1].layout.centerY = 0.5;
        // 5 × 50 = 250 is the full canvas height, so there is no way round B above or below it.
        d.customButtons[1].layout.heightScale = 5;
        FakeDesignerPort port(d, QSizeF(100, 250));
        GamepadLayoutDesigner designer(port);
        // A travel of 30 is well over the threshold, so the move does start; what keeps the port
        // untouched is that the resulting position equals the old one. The undo step must
        // therefore wait until there is a change to write.
        gesture(designer, QPointF(25, 125), {QPointF(55, 125)});
        QCOMPARE(port.current.primary, std::optional(id(kA)));
        QVERIFY(port.writes.empty());
        QVERIFY(port.undoNames.isEmpty());
    }

    void resizeByCornerHandle() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {400, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA)}, true};
        GamepadLayoutDesigner designer(port);
        // The bottom-trailing corner of A is at (130, 130).
        gesture(designer, QPointF(130, 130), {QPointF(140, 135), QPointF(150, 140)});
        QCOMPARE(port.undoNames, QStringList({u"Resize Key"_s}));
        QCOMPARE(port.writes.size(), std::size_t(2));
        // The corner went (20, 10) from its start, so the size is 80 × 70. Sizes are stored as
        // multiples of the 60-point base.
        const GamepadButtonCustomization& layout = custom(port.document, kA).layout;
        QCOMPARE(layout.widthScale, 80.0 / 60);
        QCOMPARE(layout.heightScale, 70.0 / 60);
        // The opposite corner stays at (70, 70), which means that the centre has to move along
        // with the size: it is now at (110, 105).
        QCOMPARE(resolved(port.document, kA).frame(), QRectF(70, 70, 80, 70));
        QVERIFY(!designer.activeResize());

        // Less than a tenth of a point writes nothing.
        port.writes.clear();
        gesture(designer, QPointF(150, 140), {QPointF(150.05, 140)});
        QVERIFY(port.writes.empty());
        // Unlike the writes, undoNames was not cleared, so the one entry is the first resize and
        // the tiny drag has opened no step.
        QCOMPARE(port.undoNames.size(), 1);
    }

    void lockedCornerHandleOnlySelects() {
        FakeDesignerPort port(keypad({{kA, {100, 100}, true}, {kB, {400, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA), id(kB)}, false};
        GamepadLayoutDesigner designer(port);
        designer.pointerPressed(QPointF(100, 100));
        designer.pointerReleased(QPointF(100, 100));
        // This starts on A's corner at (130, 130) and goes 30 points out, which would enlarge an
        // unlocked control.
        gesture(designer, QPointF(130, 130), {QPointF(160, 160)});
        // The selection began as two inactive members and ends as A alone and active, so the
        // locked control still reacts to selecting.
        QCOMPARE(port.current, GamepadDesignerSelection({id(kA), {id(kA)}, true}));
        QVERIFY(port.writes.empty());
    }

    void roundCorners() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA)}, true};
        GamepadLayoutDesigner designer(port);
        // The radius handle of a 60-point control with radius 6 sits 13 points in from its corner.
        gesture(designer, QPointF(83, 83), {QPointF(100, 100), QPointF(300, 300)});
        QCOMPARE(port.undoNames, QStringList({u"Round Corners"_s}));
        // The drag ends far beyond the control, yet the radius stops at 30, half of its 60-point
        // side. Both steps belong to one undo step.
        QCOMPARE(custom(port.document, kA).layout.cornerRadii,
                 std::optional(GamepadCornerRadii::uniform(30)));

        FakeDesignerPort star(keypad({{kA, {100, 100}, false, GamepadButtonShapeStyle::star}}), kCanvas);
        star.current = {id(kA), {id(kA)}, true};
        GamepadLayoutDesigner starDesigner(star);
        // The handler is called directly with a press point and a current point, so the result
        // doesn't depend on a handle being there to hit. For a star it selects the control and
        // leaves the document alone.
        starDesigner.radiusHandleChanged({QPointF(83, 83), QPointF(200, 200)}, resolved(star.document, kA));
        QVERIFY(star.writes.empty());
        QCOMPARE(star.current, GamepadDesignerSelection({id(kA), {id(kA)}, true}));
    }

    void rotate_data() {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("rotation");
        // Pressed in the band right of the control (angle 0), swept around its centre (100, 100).
        QTest::newRow("a quarter turn") << false << QPointF(100, 150) << 90.0;
        // The pointer is 50 right of the centre and 20 below it: atan(20 / 50) is 21.8 degrees.
        // Downward counts as positive, as in the quarter turn above.
        QTest::newRow("free angle") << false << QPointF(150, 120) << 21.80140948635181;
        // 21.8 / 15 is about 1.45, which rounds to one step of 15.
        QTest::newRow("with Shift in steps of 15") << true << QPointF(150, 120) << 15.0;
    }
    void rotate() {
        QFETCH(bool, shift);
        QFETCH(QPointF, to);
        QFETCH(double, rotation);
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA)}, true};
        GamepadLayoutDesigner designer(port);
        designer.modifierKeysChanged(false, shift);
        // A's right edge is at 130, so the press is 15 points outside the control and still takes
        // hold of it for rotating.
        gesture(designer, QPointF(145, 100), {to});
        QCOMPARE(port.undoNames, QStringList({u"Rotate Key"_s}));
        QCOMPARE(custom(port.document, kA).layout.rotationDegrees, rotation);
    }

    void pressingTheRotationBandWritesNothing() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA)}, true};
        GamepadLayoutDesigner designer(port);
        // A press and release on the band without a drag: taking hold must not store a rotation or
        // open an undo step.
        gesture(designer, QPointF(145, 100), {});
        QVERIFY(port.writes.empty());
        QVERIFY(port.undoNames.isEmpty());
    }

    void groupResize() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {200, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA), id(kB)}, true};
        GamepadLayoutDesigner designer(port);
        // The group's bottom-trailing corner is at (230, 130).
        gesture(designer, QPointF(230, 130), {QPointF(240, 135), QPointF(250, 140)});
        QCOMPARE(port.undoNames, QStringList({u"Resize Selection"_s}));
        QCOMPARE(port.writes.size(), std::size_t(2));
        // Bounds 160 × 60 became 180 × 70: both members grow alike; B, further out, moves further.
        const double fx = 180.0 / 160, fy = 70.0 / 60;
        QCOMPARE(custom(port.document, kA).layout.widthScale, fx);
        QCOMPARE(custom(port.document, kB).layout.heightScale, fy);
        // Centres scale from the group's fixed corner (70, 70). With fx = 1.125, A's 30 becomes
        // 33.75 and B's 130 becomes 146.25, so they end at x 103.75 and 216.25.
        QCOMPARE(centre(port.document, kA), QPointF(70 + 30 * fx, 70 + 30 * fy));
        QCOMPARE(centre(port.document, kB), QPointF(70 + 130 * fx, 70 + 30 * fy));
        QVERIFY(!designer.activeGroupResize());

        port.writes.clear();
        // 0.05 points from the new corner, too little to count as a resize, just as for a single
        // control.
        gesture(designer, QPointF(250, 140), {QPointF(250.05, 140)});
        QVERIFY(port.writes.empty());
    }

    void groupWithALockedMemberDoesNothing() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {200, 100}, true}}), kCanvas);
        port.current = {id(kA), {id(kA), id(kB)}, true};
        GamepadLayoutDesigner designer(port);
        // One locked member blocks resizing the whole group. Moving differs: there the unlocked
        // member goes on alone, as in aLockedMemberLeavesASingleMove.
        gesture(designer, QPointF(230, 130), {QPointF(260, 160)});
        QVERIFY(port.writes.empty());
        QVERIFY(port.undoNames.isEmpty());
    }

    void drawAShape() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas);
        port.tool = GamepadCanvasTool::ellipse;
        GamepadLayoutDesigner designer(port, [] { return kNew; });
        // Not done through gesture(), because activeDraw() is read before the release and the
        // release is at another point than the last drag.
        designer.pointerPressed(QPointF(300, 50));
        designer.pointerDragged(QPointF(360, 170));
        QCOMPARE(designer.activeDraw()->currentPoint, QPointF(360, 170));
        designer.pointerReleased(QPointF(400, 170));
        QCOMPARE(port.undoNames, QStringList({u"Add Shape"_s}));
        // The shape is written once, on release; while dragging it exists just as activeDraw().
        QCOMPARE(port.writes.size(), std::size_t(1));
        const GamepadCustomButton& added = custom(port.document, kNew);
        QCOMPARE(added.label, QStringLiteral("Ellipse"));
        QCOMPARE(added.layout.shape, std::optional(GamepadButtonShapeStyle::ellipse));
        // The width is 400 - 300 = 100, so the release point counts and not the last drag point at
        // 360.
        QCOMPARE(resolved(port.document, kNew).frame(), QRectF(300, 50, 100, 120));
        QCOMPARE(port.current, GamepadDesignerSelection({id(kNew), {id(kNew)}, true}));
        QCOMPARE(port.tool, GamepadCanvasTool::select);
        QVERIFY(!designer.activeDraw());
        // The tool is select again: the next drag on the new control moves it.
        gesture(designer, QPointF(350, 110), {QPointF(350, 130)});
        QCOMPARE(port.undoNames.last(), QStringLiteral("Move Key"));
    }

    void clickDrawsTheDefaultShapeBesideAControl() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas);
        port.tool = GamepadCanvasTool::rectangle;
        GamepadLayoutDesigner designer(port, [] { return kNew; });
        // A click gives no size, so the default of 76 × 76 is used. Its centre would lie on A,
        // which forces the shape aside until the two frames no longer overlap.
        gesture(designer, QPointF(100, 100), {});
        const QRectF frame = resolved(port.document, kNew).frame();
        QCOMPARE(frame.size(), QSizeF(76, 76));
        QVERIFY(!frame.intersects(QRectF(70, 70, 60, 60)));
        // The default size is stored like other sizes, as a multiple of the 60-point base.
        QCOMPARE(custom(port.document, kNew).layout.widthScale, 76.0 / 60);
    }

    // Return on the canvas with a shape tool draws what a click with the tool draws at the selection's
    // centre, or at the canvas's centre without a selection: one "Add Shape" step, the new shape selected
    // and the select tool back.
    void keysDrawTheDefaultShape_data() {
        QTest::addColumn<QList<QUuid>>("selected");
        QTest::addColumn<QPointF>("clickedAt");
        QTest::newRow("nothing selected") << QList<QUuid>{} << QPointF(250, 125);
        QTest::newRow("one control, drawn beside it") << QList<QUuid>{kA} << QPointF(100, 100);
        // The midpoint of the two centres is in free space: A ends at 130 and B starts at 270,
        // while the shape needs 162 to 238.
        QTest::newRow("two controls") << QList<QUuid>{kA, kB} << QPointF(200, 100);
    }
    void keysDrawTheDefaultShape() {
        QFETCH(QList<QUuid>, selected);
        QFETCH(QPointF, clickedAt);
        const GamepadCustomization document = keypad({{kA, {100, 100}}, {kB, {300, 100}}});
        GamepadDesignerSelection selection;
        for (const QUuid& uuid : selected)
            selection.identities.insert(id(uuid));
        // An empty selection is inactive and has no primary control, which is the case that must
        // fall back to the canvas centre.
        selection.isActive = !selected.isEmpty();
        if (selection.isActive)
            selection.primary = id(selected.first());

        FakeDesignerPort byKey(document, kCanvas);
        byKey.current = selection;
        byKey.tool = GamepadCanvasTool::rectangle;
        GamepadLayoutDesigner designer(byKey, [] { return kNew; });
        QVERIFY(designer.drawDefaultShape());
        // This port gets the same document but no selection, so on this side the click point alone
        // decides the place.
        FakeDesignerPort byClick(document, kCanvas);
        byClick.tool = GamepadCanvasTool::rectangle;
        GamepadLayoutDesigner clicking(byClick, [] { return kNew; });
        gesture(clicking, clickedAt, {});

        // Whole documents can be compared because both designers hand out the same id, kNew; with
        // random ids they would differ.
        QCOMPARE(byKey.document, byClick.document);
        QCOMPARE(resolved(byKey.document, kNew).frame().size(), QSizeF(76, 76));
        QCOMPARE(custom(byKey.document, kNew).label, u"Rectangle"_s);
        QCOMPARE(byKey.undoNames, QStringList({u"Add Shape"_s}));
        QCOMPARE(byKey.current, GamepadDesignerSelection({id(kNew), {id(kNew)}, true}));
        QCOMPARE(byKey.tool, GamepadCanvasTool::select);
        QVERIFY(!designer.activeDraw());
    }

    void keysDrawNothingWithTheSelectTool() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas);
        GamepadLayoutDesigner designer(port, [] { return kNew; });
        // The return value tells whether a shape was drawn; here it is false and no undo step is
        // opened.
        QVERIFY(!designer.drawDefaultShape());
        QVERIFY(port.writes.empty());
        QVERIFY(port.undoNames.isEmpty());
    }

    void keysDrawAtTheCanvasCentre() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas);
        port.tool = GamepadCanvasTool::ellipse;
        GamepadLayoutDesigner designer(port, [] { return kNew; });
        QVERIFY(designer.drawDefaultShape());
        // 250 - 38 = 212 and 125 - 38 = 87. A is far enough away for the shape to stay centred.
        QCOMPARE(resolved(port.document, kNew).frame(), QRectF(212, 87, 76, 76));
    }

    void oversizedShapeIsHeldToTheLargestScale() {
        // A 60-point base may be at most 480 points wide; the shape placed is the shape stored.
        FakeDesignerPort port(GamepadCustomization::makeDefaultKeypad(), kCanvas);
        port.tool = GamepadCanvasTool::rectangle;
        GamepadLayoutDesigner designer(port, [] { return kNew; });
        gesture(designer, QPointF(0, 0), {QPointF(500, 250)});
        // The drag is 500 wide, over the limit of 8 × 60 = 480, so the width is cut; the height of
        // 250 is within it.
        QCOMPARE(custom(port.document, kNew).layout.widthScale, 8.0);
        // The cut width is centred on the drawn area, 250 - 240 = 10, instead of starting at the
        // press point.
        QCOMPARE(resolved(port.document, kNew).frame(), QRectF(10, 0, 480, 250));
    }

    void drawingAtTheLimitDoesNothing() {
        GamepadCustomization d = GamepadCustomization::makeDefaultKeypad();
        // Ten custom controls are the most that drawing allows. Their ids are never looked up, so
        // random ones will do.
        for (int i = 0; i < 10; ++i)
            d.addCustomButton(QUuid::createUuid());
        FakeDesignerPort port(d, kCanvas);
        port.tool = GamepadCanvasTool::star;
        GamepadLayoutDesigner designer(port, [] { return kNew; });
        gesture(designer, QPointF(10, 10), {});
        QVERIFY(port.writes.empty());
        QVERIFY(port.undoNames.isEmpty());
        // The tool goes back to select even though nothing was added.
        QCOMPARE(port.tool, GamepadCanvasTool::select);
    }

    void backgroundTapClearsTheSelection() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA)}, true};
        GamepadLayoutDesigner designer(port);
        // The point is outside A, and a travel of 2 is under the threshold, so this still counts
        // as a tap.
        gesture(designer, QPointF(300, 200), {QPointF(302, 200)});
        // The set is emptied and the selection made inactive, but the primary control is kept, so
        // a set primary does not prove that something is selected.
        QCOMPARE(port.current, GamepadDesignerSelection({id(kA), {}, false}));
        QVERIFY(port.writes.empty());
    }

    void hoverAndOptionMeasurement() {
        FakeDesignerPort port(keypad({{kA, {100, 100}}, {kB, {300, 100}}}), kCanvas);
        port.current = {id(kA), {id(kA)}, true};
        GamepadLayoutDesigner designer(port);
        designer.hoverMoved(QPointF(300, 100));
        QCOMPARE(designer.hoveredControlID(), std::optional(id(kB)));
        QVERIFY(!designer.isMeasuringSelection());
        // Hovering B is not enough: measuring needs a selected control, a hovered one and the
        // Option key together. The second of the pair is the hovered control.
        designer.modifierKeysChanged(true, false);
        QVERIFY(designer.isMeasuringSelection());
        QCOMPARE(designer.measurementPair(designer.resolvedControls())->second.id, id(kB));
        // Any drag hides the measurement.
        designer.pointerPressed(QPointF(100, 100));
        QVERIFY(!designer.isMeasuringSelection());
        designer.pointerReleased(QPointF(100, 100));
        // The hover and the key outlast the press, so the measurement returns without a new event.
        QVERIFY(designer.isMeasuringSelection());

        designer.hoverMoved(QPointF(400, 220));
        QVERIFY(designer.isHoveringCanvasBackground());
        // Choosing a drawing tool clears the hover at once; so does the canvas going away.
        designer.activeToolChanged(GamepadCanvasTool::rectangle);
        QVERIFY(!designer.isHoveringCanvasBackground());
        // Hovering again gives the reset something to clear; the tool change has just emptied the
        // hover, and the checks below would otherwise prove nothing about it.
        designer.hoverMoved(QPointF(300, 100));
        designer.resetTransientState();
        QVERIFY(!designer.hoveredControlID());
        QVERIFY(!designer.isOptionKeyPressed());
    }
};

QTEST_GUILESS_MAIN(tst_GamepadLayoutDesigner)
#include "tst_GamepadLayoutDesigner.moc"
