/*
 * Checks the arithmetic that turns a pointer's movement around a centre into a control's rotation.
 * Angles are in degrees and grow clockwise, and results are folded into the range above -180 up to
 * and including 180.
 */
#include <QTest>
#include <limits>

#include "designer/GamepadRotationGeometry.h"
#include "model/GamepadButtonCustomization.h"

using namespace tavelo;

class tst_GamepadRotationGeometry : public QObject {
    Q_OBJECT

private slots:
    void fold_data() {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("folded");
        QTest::newRow("180 stays") << 180.0 << 180.0;
        QTest::newRow("-180 becomes 180") << -180.0 << 180.0;
        QTest::newRow("190") << 190.0 << -170.0;
        QTest::newRow("-190") << -190.0 << 170.0;
        QTest::newRow("720.5") << 720.5 << 0.5;
        // QCOMPARE allows doubles a relative error, which gives no room around zero, so this row
        // needs an exact 0.
        QTest::newRow("tiny is 0") << 0.0009 << 0.0;
        QTest::newRow("not finite is 0") << std::numeric_limits<double>::infinity() << 0.0;
        QTest::newRow("not a number is 0") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void fold() {
        QFETCH(double, degrees);
        QFETCH(double, folded);
        QCOMPARE(GamepadButtonCustomization::foldedRotation(degrees), folded);
    }

    // The y axis points down, so a pointer below the centre is at 90 and one above it at -90.
    void pointerAngleGrowsClockwise() {
        QCOMPARE(pointerAngleDegrees(QPointF(10, 0), QPointF(0, 0)), 0.0);
        QCOMPARE(pointerAngleDegrees(QPointF(0, 10), QPointF(0, 0)), 90.0);
        QCOMPARE(pointerAngleDegrees(QPointF(0, -10), QPointF(0, 0)), -90.0);
    }

    void draggedRotation_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("sweep");
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<double>("rotation");
        QTest::newRow("sweep of 190 from 0") << 0.0 << 190.0 << false << -170.0;
        QTest::newRow("adds to the start") << 30.0 << 20.0 << false << 50.0;
        // 22.4 / 15 is about 1.49, which rounds to one step.
        QTest::newRow("shift steps by 15") << 0.0 << 22.4 << true << 15.0;
        QTest::newRow("shift halves away from zero") << 0.0 << -22.5 << true << -30.0;
        // The step applies to the resulting rotation, not to the sweep: 173 goes to 180, while
        // rounding the sweep of 3 would have left 170.
        QTest::newRow("shift at the fold") << 170.0 << 3.0 << true << 180.0;
    }
    void draggedRotation() {
        QFETCH(double, start);
        QFETCH(double, sweep);
        QFETCH(bool, stepped);
        QFETCH(double, rotation);
        // The pointer starts at 10 degrees, so the sweep is measured, not the absolute angle.
        QCOMPARE(draggedRotationDegrees(start, 10, 10 + sweep, stepped), rotation);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadRotationGeometry)
#include "tst_GamepadRotationGeometry.moc"
