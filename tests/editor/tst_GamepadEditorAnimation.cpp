/*
 * Checks two things about the editor's animations: which curve and length a change gets with
 * Reduce Motion on or off, and the shape of the spring and ease curves. The table test builds an
 * animation through its two factories and samples it over time. The other two tests mostly call
 * the curve functions directly, the spring with seconds and the ease with a fraction of its
 * length.
 */
#include <QTest>
#include <cmath>

#include "editor/GamepadEditorAnimation.h"

using namespace tavelo;

// QTest carries a table value as a QVariant, so the enum has to be a known metatype before it can
// be a column type.
Q_DECLARE_METATYPE(tavelo::GamepadEditorAnimation::Curve)

// Which curve each change takes with and without Reduce Motion, and where each curve stands at a set time.
class GamepadEditorAnimationTest : public QObject {
    Q_OBJECT

private slots:
    void curvesFollowReduceMotion_data();
    void curvesFollowReduceMotion();
    void springComesToRestWithoutAJump();
    void easeInOutIsSlowAtBothEndsAndSymmetric();
};

void GamepadEditorAnimationTest::curvesFollowReduceMotion_data() {
    using Curve = GamepadEditorAnimation::Curve;
    QTest::addColumn<bool>("frameChange");  // else a section toggle
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<double>("duration");
    // The sample falls at 0.08 s, which is half of the 0.16 s ease, so a symmetric curve reads 0.5
    // there.
    QTest::addColumn<double>("progressAt80ms");

    QTest::newRow("frame change") << true << false << Curve::spring << 0.6 << 0.3620;
    QTest::newRow("frame change, reduce motion") << true << true << Curve::easeInOut << 0.16 << 0.5;
    QTest::newRow("section toggle") << false << false << Curve::easeInOut << 0.16 << 0.5;
    // With no curve the change is over at once: the length is 0 and any later time reads 1.
    QTest::newRow("section toggle, reduce motion") << false << true << Curve::none << 0.0 << 1.0;
}

void GamepadEditorAnimationTest::curvesFollowReduceMotion() {
    QFETCH(bool, frameChange);
    QFETCH(bool, reduceMotion);
    QFETCH(GamepadEditorAnimation::Curve, curve);
    QFETCH(double, duration);
    QFETCH(double, progressAt80ms);
    const GamepadEditorAnimation animation = frameChange
                                                 ? GamepadEditorAnimation::frameChange(reduceMotion)
                                                 : GamepadEditorAnimation::sectionToggle(reduceMotion);
    QCOMPARE(animation.curve(), curve);
    QCOMPARE(animation.durationSeconds(), duration);
    QVERIFY(std::abs(animation.progressAt(0.08) - progressAt80ms) < 1e-3);
    // The raw spring is merely near 1 at its end, so progressAt has to return 1 itself from the
    // duration on.
    QCOMPARE(animation.progressAt(duration), 1.0);
    QCOMPARE(animation.progressAt(duration + 1), 1.0);
    // Without a curve the duration is 0, so time 0 is already the end and reads 1 instead of 0.
    if (curve != GamepadEditorAnimation::Curve::none)
        QCOMPARE(animation.progressAt(0), 0.0);
}

// The spring overshoots a little and is within a thousandth of its end when the animation stops, so
// stopping there does not show.
void GamepadEditorAnimationTest::springComesToRestWithoutAJump() {
    const GamepadEditorAnimation spring = GamepadEditorAnimation::frameChange(false);
    double largest = 0;
    for (int ms = 0; ms < 600; ms += 5)
        largest = std::max(largest, spring.progressAt(ms / 1000.0));
    QVERIFY(largest > 1 && largest < 1.01);
    QVERIFY(std::abs(GamepadEditorAnimation::springProgress(GamepadEditorAnimation::springSettleSeconds) -
                     1) < 1e-3);
    QCOMPARE(GamepadEditorAnimation::springProgress(-1), 0.0);
}

void GamepadEditorAnimationTest::easeInOutIsSlowAtBothEndsAndSymmetric() {
    QVERIFY(std::abs(GamepadEditorAnimation::easeInOutProgress(0.25) - 0.1292) < 1e-3);
    QVERIFY(GamepadEditorAnimation::easeInOutProgress(0.1) < 0.03);
    double previous = 0;
    for (int step = 0; step <= 100; ++step) {
        const double fraction = step / 100.0;
        const double progress = GamepadEditorAnimation::easeInOutProgress(fraction);
        QVERIFY(progress >= previous);
        // Mirrored fractions must add up to 1: about 0.1292 at 0.25 pairs with about 0.8708 at
        // 0.75.
        QVERIFY(std::abs(progress + GamepadEditorAnimation::easeInOutProgress(1 - fraction) - 1) < 1e-6);
        previous = progress;
    }
    QCOMPARE(GamepadEditorAnimation::easeInOutProgress(-0.5), 0.0);
    QCOMPARE(GamepadEditorAnimation::easeInOutProgress(1.5), 1.0);
}

QTEST_MAIN(GamepadEditorAnimationTest)
#include "tst_GamepadEditorAnimation.moc"
