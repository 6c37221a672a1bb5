/*
 * Checks how typed positions, sizes and rotations of keypad controls become stored values. A typed
 * frame in canvas points is limited in size, moved onto the canvas and stored as scales of a base
 * size plus a centre given as a fraction of the canvas; the tests convert it back or read it
 * through the frame commands. A table drives clampedStoredFrame directly, and the remaining tests
 * go through an editor to check undo steps, controls without a frame and the folding of angles.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "editor/ElementTestSupport.h"
#include "editor/GamepadElementFrameCommands.h"

using namespace tavelo;
using namespace tavelo::test;

Q_DECLARE_METATYPE(QRectF)

class GamepadElementFrameCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void typedFramesStayOnTheCanvasWithinTheirSizeLimits_data();
    void typedFramesStayOnTheCanvasWithinTheirSizeLimits();
    void typingOneMetricRewritesTheWholeFrameInOneStep();
    void theFrameOfAControlOffTheCanvasReadsZeroAndWritesNothing();
    void rotationFoldsIntoOneTurn_data();
    void rotationFoldsIntoOneTurn();
};

// The expected positions follow from a canvas of 874 × 402 points. A frame past the right edge
// ends at 874 - 80 = 794, and one below the bottom at 402 - 40 = 362. The size is settled first,
// since the room left for the position depends on it.
void GamepadElementFrameCommandsTest::typedFramesStayOnTheCanvasWithinTheirSizeLimits_data() {
    QTest::addColumn<QRectF>("typed");
    QTest::addColumn<QSizeF>("resolvedSize");
    QTest::addColumn<double>("widthScale");
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<QRectF>("expected");  // the frame the stored values give

    const QSizeF canvas = kElementCanvas;
    const QSizeF size(80, 40);
    QTest::newRow("left of the canvas")
        << QRectF(-20, 100, 80, 40) << size << 1.0 << canvas << QRectF(0, 100, 80, 40);
    QTest::newRow("right of the canvas")
        << QRectF(900, 100, 80, 40) << size << 1.0 << canvas << QRectF(794, 100, 80, 40);
    QTest::newRow("below the canvas")
        << QRectF(10, 500, 80, 40) << size << 1.0 << canvas << QRectF(10, 362, 80, 40);
    QTest::newRow("zero width is one point")
        << QRectF(100, 100, 0, 40) << size << 1.0 << canvas << QRectF(100, 100, 1, 40);
    // The base width is 80, so the limit is 8 × 80 = 640, and the typed 1000 is cut to that
    // although the canvas has room for 874.
    QTest::newRow("at most eight times the base")
        << QRectF(0, 0, 1000, 40) << size << 1.0 << canvas << QRectF(0, 0, 640, 40);
    // Here eight times the base would be 1600, so the canvas width of 874 is the tighter limit.
    QTest::newRow("at most the canvas")
        << QRectF(0, 0, 2000, 40) << QSizeF(200, 40) << 1.0 << canvas << QRectF(0, 0, 874, 40);
    // A negative width spans to the left of the typed x: from 100 back by 50 gives a frame that
    // starts at 50 and is 50 wide.
    QTest::newRow("negative width moves the near edge")
        << QRectF(100, 100, -50, 40) << size << 1.0 << canvas << QRectF(50, 100, 50, 40);
    // The resolved width of 160 already contains a scale of 2, so the base is 80 and the limit
    // 640. Taking 160 as the base would allow 1280 and let the typed 700 through.
    QTest::newRow("base from a scaled size")
        << QRectF(10, 10, 700, 40) << QSizeF(160, 40) << 2.0 << canvas << QRectF(10, 10, 640, 40);
    // The control cannot fit at 80 points, so it shrinks to the canvas width of 50. That leaves x
    // = 0 as the only possible position.
    QTest::newRow("canvas narrower than the control")
        << QRectF(30, 10, 80, 40) << size << 1.0 << QSizeF(50, 402) << QRectF(0, 10, 50, 40);
}

void GamepadElementFrameCommandsTest::typedFramesStayOnTheCanvasWithinTheirSizeLimits() {
    QFETCH(QRectF, typed);
    QFETCH(QSizeF, resolvedSize);
    QFETCH(double, widthScale);
    QFETCH(QSizeF, canvas);
    QFETCH(QRectF, expected);

    // The fourth argument is the current height scale. It is 1 in all rows, which is why the
    // height below needs no division to get its base.
    const GamepadStoredFrame stored = clampedStoredFrame(typed, resolvedSize, widthScale, 1, canvas);
    const double baseWidth = resolvedSize.width() / widthScale;
    const double width = stored.widthScale * baseWidth;
    const double height = stored.heightScale * resolvedSize.height();
    // The stored centre is a fraction of the canvas. For the first row it is 40 / 874, and
    // multiplying by 874 and taking off half the width gives x = 0 again.
    const QRectF frame(stored.centerX * canvas.width() - width / 2,
                       stored.centerY * canvas.height() - height / 2, width, height);
    // An absolute tolerance is used because the way through fractions and scales leaves rounding
    // errors. A relative comparison would allow none where the expected value is 0.
    QVERIFY2(std::abs(frame.x() - expected.x()) < 1e-9 && std::abs(frame.y() - expected.y()) < 1e-9 &&
                 std::abs(frame.width() - expected.width()) < 1e-9 &&
                 std::abs(frame.height() - expected.height()) < 1e-9,
             qPrintable(QStringLiteral("got %1 %2 %3 %4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
}

void GamepadElementFrameCommandsTest::typingOneMetricRewritesTheWholeFrameInOneStep() {
    const GamepadControlIdentity shape = customIdentity(1);
    ElementFixture f(smallShapesAt({{400, 200}}, 1), {shape});
    GamepadElementFrameCommands frame(*f.editor);
    const double width = frame.frameMetric(GamepadFrameMetric::width, shape);
    const double y = frame.frameMetric(GamepadFrameMetric::y, shape);
    const double height = frame.frameMetric(GamepadFrameMetric::height, shape);
    // An unresolved control reads 0 for its metrics, so this makes sure that the later comparisons
    // work on a real frame.
    QVERIFY(width > 10 && height > 10);

    // This variant takes its target from the selection, which holds only this shape. The typed -20
    // moves the frame to the left edge and must leave y and width as they were.
    frame.setSelectedFrameMetric(GamepadFrameMetric::x, -20);
    QCOMPARE(frame.selectedFrameMetric(GamepadFrameMetric::x), 0.0);
    QCOMPARE(frame.frameMetric(GamepadFrameMetric::y, shape), y);
    QCOMPARE(frame.frameMetric(GamepadFrameMetric::width, shape), width);
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepName(), QStringLiteral("Edit Keypad"));

    frame.setFrameMetric(GamepadFrameMetric::x, shape, 900);
    QCOMPARE(frame.frameMetric(GamepadFrameMetric::x, shape), kElementCanvas.width() - width);

    frame.setFrameMetric(GamepadFrameMetric::height, shape, 30);
    QCOMPARE(frame.frameMetric(GamepadFrameMetric::height, shape), 30.0);
    const GamepadButtonCustomization& layout = f.custom(1).layout;
    // Typing a height writes width and centre too. The width goes out in points and comes back as
    // a scale, so it may differ from 1 by a rounding error but not by more.
    QVERIFY(std::abs(layout.widthScale - 1) < 1e-9);
    QVERIFY(layout.centerX && layout.centerY);
    QCOMPARE(f.steps(), 3);

    // One undo brings back the full height, which shows that the whole frame was written in a
    // single step.
    f.undo.stack().undo();
    QCOMPARE(frame.frameMetric(GamepadFrameMetric::height, shape), height);
}

void GamepadElementFrameCommandsTest::theFrameOfAControlOffTheCanvasReadsZeroAndWritesNothing() {
    GamepadCustomization document = smallShapesAt({{400, 200}});
    document.customButtons.front().layout.isHidden = true;
    ElementFixture f(document.normalized(), {customIdentity(1)});
    GamepadElementFrameCommands frame(*f.editor);
    // One control exists but is hidden, the other is not in the document. Both have no frame, so a
    // typed width has nothing to be applied to and the document must stay equal to its starting
    // state.
    for (const GamepadControlIdentity& identity : {customIdentity(1), customIdentity(9)}) {
        QCOMPARE(frame.frameMetric(GamepadFrameMetric::x, identity), 0.0);
        QCOMPARE(frame.frameMetric(GamepadFrameMetric::width, identity), 0.0);
        frame.setFrameMetric(GamepadFrameMetric::width, identity, 50);
    }
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.editor->customization(), document.normalized());
}

// Angles end up above -180 and at most 180: 190 - 360 = -170, and -725 + 720 = -5. Both ends of
// the turn are the same direction, so -180 is stored as 180. Tiny and non-finite input becomes 0.
void GamepadElementFrameCommandsTest::rotationFoldsIntoOneTurn_data() {
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("190") << 190.0 << -170.0;
    QTest::newRow("-180") << -180.0 << 180.0;
    QTest::newRow("540") << 540.0 << 180.0;
    QTest::newRow("360") << 360.0 << 0.0;
    QTest::newRow("-725") << -725.0 << -5.0;
    QTest::newRow("0.0004") << 0.0004 << 0.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 0.0;
}

void GamepadElementFrameCommandsTest::rotationFoldsIntoOneTurn() {
    QFETCH(double, typed);
    QFETCH(double, stored);
    for (const GamepadControlIdentity& identity :
         {customIdentity(1), GamepadControlIdentity::builtin(GameButton::jump)}) {
        GamepadCustomization document = smallShapesAt({{400, 200}});
        // Starting from 33 makes every row a real change, including those that store 0, so exactly
        // one step can be expected. Each identity gets a fresh fixture, which keeps its step count
        // independent.
        document.customButtons.front().layout.rotationDegrees = 33;
        GamepadButtonCustomization jump = document.layout(GameButton::jump);
        jump.rotationDegrees = 33;
        document.setLayout(jump, GameButton::jump);
        ElementFixture f(document.normalized(), {identity});
        GamepadElementFrameCommands frame(*f.editor);
        frame.setRotationDegrees(identity, typed);
        QCOMPARE(frame.rotationDegrees(identity), stored);
        QCOMPARE(f.steps(), 1);
    }
}

QTEST_GUILESS_MAIN(GamepadElementFrameCommandsTest)
#include "tst_GamepadElementFrameCommands.moc"
