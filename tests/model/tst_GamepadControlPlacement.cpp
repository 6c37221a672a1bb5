/*
 * Checks how control frames are kept apart on a canvas, first through the free placement functions
 * and then through GamepadCustomization::nudge, which moves the controls of a whole document. The
 * placement tests pass frames and centres directly in canvas points. Most nudge tests build a
 * document whose centres are stored as fractions of a 500 x 250 canvas, nudge a selection, and
 * turn the stored fractions back into points to compare them. A nudge returns an empty optional
 * when nothing can move and otherwise the changed document, so a test checks the optional before
 * it reads the result.
 */
#include <QTest>

#include "model/GamepadControlPlacement.h"
#include "model/GamepadCustomization.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// The set is a test data column, and Qt Test stores columns by meta type. The macro has to stand
// outside any namespace, hence the fully qualified name.
Q_DECLARE_METATYPE(std::set<tavelo::GamepadControlIdentity>)

namespace {

using Identity = GamepadControlIdentity;

// The last digits rise from kA to kC. layerOrderSort relies on this when it expects kA before kB
// by identity text.
const QUuid kA = QUuid::fromString(u"00000000-0000-4000-8000-00000000000A");
const QUuid kB = QUuid::fromString(u"00000000-0000-4000-8000-00000000000B");
const QUuid kC = QUuid::fromString(u"00000000-0000-4000-8000-00000000000C");

// Leaves the other fields at their defaults, normalizedCenter among them; layoutResolvedControls
// fills that one in from the canvas size.
GamepadResolvedControl control(const Identity& id, QPointF center, QSizeF size) {
    GamepadResolvedControl c;
    c.id = id;
    c.center = center;
    c.size = size;
    return c;
}

GamepadControlNudgeSnapshot snapshot(const Identity& id, QPointF center, QSizeF size) {
    return GamepadControlNudgeSnapshot{id, center, size};
}

// A 500 x 250 canvas gives custom buttons a 60 x 60 frame (0.24 × 250). Every built-in button is hidden,
// so only the custom controls below are on the canvas.
constexpr double kW = 500, kH = 250;
const QSizeF kCanvas(kW, kH);

// Starts from the keypad with its built-in buttons hidden and adds the buttons in list order, so
// customButtons[i] belongs to the i-th pair. Centres are given in points and stored as fractions:
// x 100 becomes 100 / 500 = 0.2. The final normalized() brings the elements into step with the
// buttons.
GamepadCustomization documentWith(std::initializer_list<std::pair<QUuid, QPointF>> centres) {
    GamepadCustomization d = GamepadCustomization::makeDefaultKeypad();
    for (const auto& [id, centre] : centres) {
        d.addCustomButton(id);
        d.setCenter(Identity::custom(id), centre.x() / kW, centre.y() / kH);
    }
    return d.normalized();
}

// The reverse of the conversion in documentWith. It needs both centre optionals to be set, which
// holds after normalisation.
QPointF centreOf(const GamepadCustomization& d, const QUuid& id) {
    for (const GamepadCustomButton& c : d.customButtons) {
        if (c.id == id)
            return QPointF(*c.layout.centerX * kW, *c.layout.centerY * kH);
    }
    // Aborts the whole test program, so a missing control cannot be mistaken for a wrong position.
    qFatal("no control");
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Helpers such as nearPoint must therefore stay outside the slots section.
class tst_GamepadControlPlacement : public QObject {
    Q_OBJECT

private slots:
    void overlapWithinSpacing_data() {
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<bool>("overlaps");
        QTest::newRow("shared edge") << 0.0 << 0.0 << false;
        QTest::newRow("one point inside") << -1.0 << 0.0 << true;
        QTest::newRow("gap below spacing") << 7.9 << 8.0 << true;
        QTest::newRow("gap equal to spacing") << 8.0 << 8.0 << false;
    }
    void overlapWithinSpacing() {
        QFETCH(double, gap);
        QFETCH(double, spacing);
        QFETCH(bool, overlaps);
        const std::vector<QRectF> frames{QRectF(0, 0, 50, 50)};
        // The fixed frame ends at x 50, so the second one starts at 50 + gap. The comparison with
        // the spacing is strict: a gap of 7.9 is too small for spacing 8, while exactly 8 is
        // enough.
        QCOMPARE(frameOverlapsAny(frames, QRectF(50 + gap, 10, 50, 50), spacing), overlaps);
        QVERIFY(!frameOverlapsAny({}, QRectF(0, 0, 50, 50), spacing));
    }

    // The wanted frame covers x 110 to 170 and y 60 to 120, the placed one x 100 to 160 and y 50
    // to 110. Going down to y 110 or right to x 160 both cost 50 points, left costs 70, and above
    // would leave the canvas. With spacing 8 the two nearest both cost 58, so the tie remains and
    // y becomes 118.
    void nearestFreeFrame_data() {
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QRectF>("expected");
        // Below the placed frame; the place to its right is as near but comes later.
        QTest::newRow("no spacing") << 0.0 << QRectF(110, 110, 60, 60);
        QTest::newRow("spacing 8") << 8.0 << QRectF(110, 118, 60, 60);
    }
    void nearestFreeFrame() {
        QFETCH(double, spacing);
        QFETCH(QRectF, expected);
        const auto result = nonOverlappingFrame({QRectF(100, 50, 60, 60)}, QRectF(110, 60, 60, 60),
                                                QSizeF(300, 200), spacing);
        QVERIFY(result);
        QCOMPARE(*result, expected);
    }

    void freeFrameOutsideTheCanvasIsFittedNotMoved() {
        const auto result =
            nonOverlappingFrame({QRectF(0, 0, 20, 20)}, QRectF(280, 190, 50, 50), QSizeF(300, 200), 0);
        // The frame is free of the obstacle, so it is only pushed back inside: 300 - 50 = 250 and
        // 200 - 50 = 150.
        QCOMPARE(*result, QRectF(250, 150, 50, 50));
    }

    void noFreeFrameOnAFullCanvas() {
        QVERIFY(!nonOverlappingFrame({QRectF(0, 0, 100, 100)}, QRectF(10, 10, 50, 50), QSizeF(100, 100), 0));
        // The overlap pass then keeps the control's own frame, fitted into the canvas.
        const auto placed =
            layoutResolvedControls({control(Identity::custom(kA), QPointF(50, 50), QSizeF(100, 100)),
                                    control(Identity::custom(kB), QPointF(95, 95), QSizeF(50, 50))},
                                   QSizeF(100, 100));
        // The second control is 50 wide, so its centre can be at most 100 - 25 = 75 on each axis.
        // It still overlaps the first control, since no free place exists.
        QCOMPARE(placed[1].center, QPointF(75, 75));
    }

    // Earlier controls take priority: the first keeps its centre and later ones make way. The
    // second moves up by its own height, from y 200 to 150, and its normalised centre follows as
    // 150 / 400 = 0.375.
    void overlapPassMovesLaterControls() {
        const std::vector<GamepadResolvedControl> controls{
            control(Identity::custom(kA), QPointF(200, 200), QSizeF(50, 50)),
            control(Identity::custom(kB), QPointF(200, 200), QSizeF(50, 50)),
            control(Identity::custom(kC), QPointF(200, 200), QSizeF(800, 50))};
        const auto placed = layoutResolvedControls(controls, QSizeF(400, 400));
        QCOMPARE(placed[0].center, controls[0].center);
        QCOMPARE(placed[0].normalizedCenter, QPointF(0.5, 0.5));
        // Directly above and touching: above comes first among the equally near places.
        QCOMPARE(placed[1].center, QPointF(200, 150));
        QCOMPARE(placed[1].normalizedCenter, QPointF(0.5, 0.375));
        QCOMPARE(placed[1].size, controls[1].size);
        // Wider than the canvas: stays centred horizontally.
        QCOMPARE(placed[2].center.x(), 200.0);
        QVERIFY(layoutResolvedControls({}, QSizeF(400, 400)).empty());
    }

    void layerOrderSort() {
        std::vector<GamepadResolvedControl> controls{
            control(Identity::custom(kB), {}, {}), control(Identity::builtin(GameButton::up), {}, {}),
            control(Identity::custom(kA), {}, {}), control(Identity::builtin(GameButton::down), {}, {}),
            control(Identity::builtin(GameButton::attack), {}, {})};
        GamepadLayerOrderTable positions;
        positions.insert(Identity::builtin(GameButton::up), 1);
        positions.insert(Identity::builtin(GameButton::down), 0);
        sortResolvedControlsByLayerOrder(controls, positions);
        // Listed ones by position; the rest by identity text, built-in before custom.
        const std::vector<Identity> expected{
            Identity::builtin(GameButton::down), Identity::builtin(GameButton::up),
            Identity::builtin(GameButton::attack), Identity::custom(kA), Identity::custom(kB)};
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(controls[i].id, expected[i]);
        // A control must not precede itself, because the standard sorting functions need a strict
        // ordering.
        QVERIFY(!precedesInLayerOrder(Identity::custom(kA), Identity::custom(kA), {}));
    }

    void collisionFreeOffset() {
        const std::vector<GamepadControlNudgeSnapshot> moving{
            snapshot(Identity::custom(kA), QPointF(25, 25), QSizeF(50, 50))};
        // The moving control is also listed in the full set, at its starting place. Its identity
        // is passed separately so that it does not count as an obstacle to itself.
        const std::set<Identity> ids{Identity::custom(kA)};
        const std::vector<GamepadResolvedControl> all{
            control(Identity::custom(kA), QPointF(25, 25), QSizeF(50, 50)),
            control(Identity::custom(kB), QPointF(85, 25), QSizeF(50, 50))};
        // The obstacle's frame starts at x 60: the move ends edge to edge with it.
        QCOMPARE(collisionFreeGroupOffset(moving, ids, all, QPointF(20, 0), QSizeF(400, 400)),
                 QPointF(10, 0));
        // Offsets under about a thousandth of a point on both axes count as no movement and come
        // back as exactly zero.
        QCOMPARE(collisionFreeGroupOffset(moving, ids, all, QPointF(0.0005, -0.0008), QSizeF(400, 400)),
                 QPointF(0, 0));
        QCOMPARE(offsetSnapshotFrames(moving, QPointF(3, 4)), std::vector<QRectF>{QRectF(3, 4, 50, 50)});
    }

    // ---- The arrow-key nudge of the document ------------------------------------------------------------

    void nudgeGivesNothing_data() {
        QTest::addColumn<std::set<Identity>>("selection");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QSizeF>("canvas");
        QTest::newRow("empty selection") << std::set<Identity>{} << QPointF(10, 0) << kCanvas;
        QTest::newRow("canvas 1 point wide")
            << std::set{Identity::custom(kA)} << QPointF(10, 0) << QSizeF(1, 250);
        QTest::newRow("negligible offset") << std::set{Identity::custom(kA)} << QPointF(0.0005, 0) << kCanvas;
        QTest::newRow("only locked controls") << std::set{Identity::custom(kC)} << QPointF(10, 0) << kCanvas;
        QTest::newRow("touching the right edge")
            << std::set{Identity::custom(kB)} << QPointF(10, 0) << kCanvas;
        QTest::newRow("not on the canvas")
            << std::set{Identity::builtin(GameButton::jump)} << QPointF(10, 0) << kCanvas;
    }
    void nudgeGivesNothing() {
        QFETCH(std::set<Identity>, selection);
        QFETCH(QPointF, offset);
        QFETCH(QSizeF, canvas);
        GamepadCustomization d =
            documentWith({{kA, QPointF(100, 100)}, {kB, QPointF(470, 100)}, {kC, QPointF(300, 200)}});
        // Index 2 is kC, the third pair above. kB at x 470 has its right edge at 470 + 30 = 500,
        // which is the canvas edge, and jump is hidden in this keypad.
        d.customButtons[2].layout.isLocationLocked = true;
        QVERIFY(!d.nudge(selection, offset, canvas));
    }

    void nudgeStopsAtTheEdge() {
        const GamepadCustomization d = documentWith({{kA, QPointF(466, 100)}});
        const auto moved = d.nudge({Identity::custom(kA)}, QPointF(10, 0), kCanvas);
        QVERIFY(moved);
        // The frame ends at 466 + 30 = 496, so only 4 of the 10 points are available.
        QVERIFY(nearPoint(centreOf(*moved, kA), QPointF(470, 100)));
    }

    void nudgeMovesTheGroupTogether() {
        // A's frame is 2 points from the top edge, so both move up by 2.
        const GamepadCustomization d = documentWith({{kA, QPointF(100, 32)}, {kB, QPointF(300, 150)}});
        const auto moved = d.nudge({Identity::custom(kA), Identity::custom(kB)}, QPointF(0, -10), kCanvas);
        QVERIFY(moved);
        QVERIFY(nearPoint(centreOf(*moved, kA), QPointF(100, 30)));
        QVERIFY(nearPoint(centreOf(*moved, kB), QPointF(300, 148)));
    }

    void nudgeStopsShortOfANeighbour() {
        // A's frame ends at x 130, B's begins at 133.
        const GamepadCustomization d = documentWith({{kA, QPointF(100, 100)}, {kB, QPointF(163, 100)}});
        const auto moved = d.nudge({Identity::custom(kA)}, QPointF(10, 0), kCanvas);
        QVERIFY(moved);
        const double step = centreOf(*moved, kA).x() - 100;
        // The gap is 3 points. The step may fall short of it by less than 0.01 but must not exceed
        // it, or the frames would overlap.
        QVERIFY2(step > 2.99 && step <= 3, qPrintable(QString::number(step)));
        QCOMPARE(centreOf(*moved, kB), QPointF(163, 100));
    }

    void lockedControlInTheSelectionBlocks() {
        // B is locked and touches A's right edge: it stays, so A cannot move right at all.
        GamepadCustomization d = documentWith({{kA, QPointF(100, 100)}, {kB, QPointF(160, 100)}});
        d.customButtons[1].layout.isLocationLocked = true;
        d = d.normalized();
        QVERIFY(!d.nudge({Identity::custom(kA), Identity::custom(kB)}, QPointF(10, 0), kCanvas));
        const auto left = d.nudge({Identity::custom(kA), Identity::custom(kB)}, QPointF(-10, 0), kCanvas);
        QVERIFY(left);
        // Moving left is possible for A alone: the selection includes B, but its lock keeps it at
        // x 160.
        QCOMPARE(centreOf(*left, kB), QPointF(160, 100));
    }

    void overlappingFramesCannotMoveWhileStillOverlapping() {
        const std::vector<GamepadControlNudgeSnapshot> moving{
            snapshot(Identity::custom(kA), QPointF(100, 100), QSizeF(60, 60))};
        const std::vector<GamepadResolvedControl> all{
            control(Identity::custom(kA), QPointF(100, 100), QSizeF(60, 60)),
            control(Identity::custom(kB), QPointF(120, 100), QSizeF(60, 60))};
        // A covers x 70 to 130 and B starts at 90. Moving 10 to the left still leaves A ending at
        // 120, inside B, so the whole offset is refused although it leads away from B.
        QCOMPARE(collisionFreeGroupOffset(moving, {Identity::custom(kA)}, all, QPointF(-10, 0), kCanvas),
                 QPointF(0, 0));
    }

    void nudgeCentresAControlWiderThanTheCanvas() {
        GamepadCustomization d = GamepadCustomization::makeDefaultKeypad();
        d.addTrackpad(kA);
        d.customButtons[0].layout.widthScale = 8;
        d.customButtons[0].layout.centerX = 0.3;
        d = d.normalized();
        const auto moved = d.nudge({Identity::custom(kA)}, QPointF(0, 10), kCanvas);
        QVERIFY(moved);
        // The offset is purely vertical, yet the horizontal centre goes from 0.3 to 0.5, because a
        // frame wider than the canvas has no other place to be kept at.
        QCOMPARE(*moved->customButtons[0].layout.centerX, 0.5);
    }

    void nudgeMovesABuiltInButtonFromItsDefaultPlace() {
        const GamepadCustomization d;
        // The document stores no centre for the button, so the nudge starts from the default
        // place, x 151.92 on this canvas, and writes both coordinates as explicit fractions. The
        // element list of the result must carry the same centre as the button's entry.
        const auto moved = d.nudge({Identity::builtin(GameButton::up)}, QPointF(-1, 0), QSizeF(844, 390));
        QVERIFY(moved);
        const GamepadButtonCustomization& layout = moved->buttonCustomizations.at(GameButton::up);
        QVERIFY(near(*layout.centerX, (151.92 - 1) / 844));
        QVERIFY(near(*layout.centerY, 0.31302564));
        QCOMPARE(moved->elements.front().layout.centerX, layout.centerX);
    }

private:
    // Centres pass through a division and a multiplication by the canvas size, so they are
    // compared with a tolerance for rounding.
    static bool nearPoint(QPointF a, QPointF b) {
        return near(a.x(), b.x(), 1e-6) && near(a.y(), b.y(), 1e-6);
    }
};

// Runs without a GUI application object. The .moc include that follows is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_GamepadControlPlacement)
#include "tst_GamepadControlPlacement.moc"
