#include <QTest>

#include "editor/GamepadDragAutoScroll.h"

using namespace tavelo;
using namespace std::chrono_literals;

// The speed and the steps of a list that scrolls while a drag rests near its edges, without a widget.
class tst_GamepadDragAutoScroll : public QObject {
    Q_OBJECT

private slots:
    void speedFollowsTheDistanceToAnEdge_data() {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("extent");
        QTest::addColumn<double>("speed");
        constexpr double fastest = GamepadDragAutoScroll::fastestSpeed;
        const double halfway =
            GamepadDragAutoScroll::slowestSpeed + (fastest - GamepadDragAutoScroll::slowestSpeed) / 2;
        QTest::newRow("middle: still") << 300.0 << 600.0 << 0.0;
        QTest::newRow("just inside the band's inner end") << 600.0 - 40 << 600.0 << 0.0;
        QTest::newRow("on the top edge: full speed up") << 0.0 << 600.0 << -fastest;
        QTest::newRow("above the list: full speed up") << -25.0 << 600.0 << -fastest;
        QTest::newRow("halfway into the top band") << 20.0 << 600.0 << -halfway;
        QTest::newRow("halfway into the bottom band") << 580.0 << 600.0 << halfway;
        QTest::newRow("on the bottom edge: full speed down") << 600.0 << 600.0 << fastest;
        QTest::newRow("below the list: full speed down") << 640.0 << 600.0 << fastest;
        QTest::newRow("short list: a quarter of it is the band") << 10.0 << 80.0 << -halfway;
        QTest::newRow("short list: its middle stays") << 40.0 << 80.0 << 0.0;
        QTest::newRow("nothing visible") << 0.0 << 0.0 << 0.0;
        QTest::newRow("not a number") << qQNaN() << 600.0 << 0.0;
    }
    void speedFollowsTheDistanceToAnEdge() {
        QFETCH(double, position);
        QFETCH(double, extent);
        QFETCH(double, speed);
        QCOMPARE(GamepadDragAutoScroll::speed(position, extent), speed);
    }

    void stepsScrollTheTimePassedWithoutLosingFractions() {
        GamepadDragAutoScroll scroll;
        QCOMPARE(scroll.step(1s), 0);

        // Resting on the bottom edge: 1200 points a second, in steps of 1/64 s, 18.75 points each.
        scroll.pointerMoved(600, 600, 1s);
        QVERIFY(scroll.isScrolling());
        int total = 0;
        for (int tick = 1; tick <= 10; ++tick)
            total += scroll.step(1s + tick * 15625us);
        QCOMPARE(total, 187);

        // A timer that comes late scrolls only the longest step's worth.
        QCOMPARE(scroll.step(3s), 120);

        // Moving up the band slows it; leaving the band stops it.
        scroll.pointerMoved(580, 600, 3s);
        QCOMPARE(scroll.step(3s + 100ms), 64);
        scroll.pointerMoved(300, 600, 3s + 100ms);
        QVERIFY(!scroll.isScrolling());
        QCOMPARE(scroll.step(4s), 0);

        // Up again from rest: the time before the pointer came back is not scrolled.
        scroll.pointerMoved(0, 600, 10s);
        QCOMPARE(scroll.step(10s + 50ms), -60);
        scroll.stop();
        QCOMPARE(scroll.step(11s), 0);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadDragAutoScroll)
#include "tst_GamepadDragAutoScroll.moc"
