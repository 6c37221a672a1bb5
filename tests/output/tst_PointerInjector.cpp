/*
 * Checks how pointer movement, scrolling and button presses are filtered and bounded before they
 * reach an event poster. A recording poster stands behind the injector and logs each event as
 * text, so the tests can also prove that nothing was posted. Non-finite or tiny input is dropped
 * or zeroed, and huge input is limited. Posting also depends on a cached availability state, which
 * has to be refreshed after the poster's own state changes. The last slot tests the separate
 * function that keeps a point inside the display bounds.
 */
#include <QTest>
#include <limits>

#include "output/DisplayBoundsClamp.h"
#include "output/PointerInjector.h"
#include "output/RecordingEventPoster.h"

using namespace tavelo;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct Fixture {
    // Has to be declared before the injector, whose initialiser uses it; members are initialised
    // in declaration order.
    std::shared_ptr<RecordingEventPoster> recorder = std::make_shared<RecordingEventPoster>();
    PointerInjector injector{recorder};
};

}  // namespace

class tst_PointerInjector : public QObject {
    Q_OBJECT

private slots:
    void scrollAmount_data() {
        QTest::addColumn<double>("delta");
        QTest::addColumn<qint32>("amount");
        QTest::newRow("NaN") << notANumber << 0;
        QTest::newRow("infinity") << infinity << 0;
        QTest::newRow("minus infinity") << -infinity << 0;
        QTest::newRow("below the threshold") << 0.04 << 0;
        // From 0.05 up to 1, any movement counts as one whole step, so slow scrolling is not
        // rounded away.
        QTest::newRow("threshold") << 0.05 << 1;
        QTest::newRow("just under one") << 0.99 << 1;
        QTest::newRow("small negative") << -0.3 << -1;
        QTest::newRow("rounds down") << 1.4 << 1;
        // Above one step the amount is rounded to the nearest integer, with halves going away from
        // zero in both directions: 1.5 gives 2 and -2.5 gives -3.
        QTest::newRow("half away from zero") << 1.5 << 2;
        QTest::newRow("negative half away from zero") << -2.5 << -3;
        // Converting a double outside the integer's range is undefined behaviour in C++, so the
        // limit has to apply before the cast.
        QTest::newRow("saturates high") << 1e12 << std::numeric_limits<qint32>::max();
        QTest::newRow("saturates low") << -1e12 << std::numeric_limits<qint32>::min();
        QTest::newRow("exactly the lowest") << -2147483648.0 << std::numeric_limits<qint32>::min();
        QTest::newRow("just above the highest") << 2147483647.5 << std::numeric_limits<qint32>::max();
    }
    void scrollAmount() {
        QFETCH(double, delta);
        QTEST(PointerInjector::scrollAmount(delta), "amount");
    }

    void moves_data() {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("too small on both axes") << 0.005 << -0.009 << QStringList{};
        // One axis with enough movement lets the whole event through, and the small 0.005 is
        // passed on unchanged, not zeroed.
        QTest::newRow("large enough on one axis")
            << 0.005 << 0.02 << QStringList{QStringLiteral("move 0.005 0.02")};
        // The bad axis is zeroed and the good one is kept, so a single NaN does not cancel the
        // move.
        QTest::newRow("NaN counts as zero") << notANumber << 3.0 << QStringList{QStringLiteral("move 0 3")};
        QTest::newRow("NaN on both axes") << notANumber << notANumber << QStringList{};
        QTest::newRow("infinite counts as zero") << infinity << -infinity << QStringList{};
        // Each axis is limited to 16384 in either direction on its own, so the direction of such a
        // move may change.
        QTest::newRow("absurd deltas are bounded")
            << 1e300 << -1e9 << QStringList{QStringLiteral("move 16384 -16384")};
    }
    void moves() {
        QFETCH(double, dx);
        QFETCH(double, dy);
        Fixture f;
        f.injector.moveBy(dx, dy);
        QTEST(f.recorder->events(), "events");
    }

    void scrollWheelFollowsTheLinuxConvention() {
        Fixture f;
        // Vertical positive is up on both sides; horizontal positive is left for the caller, right on Linux.
        f.injector.postScrollWheel(-3, 0);
        // One step is 12 units, so 2 steps become 24, and the sign flips for the horizontal axis
        // only. The vertical -3 above stays negative as -36.
        f.injector.postScrollWheel(0, 2);
        f.injector.postScrollWheel(0, 0);
        // Both axes are held to 1000 steps, or 12000 units. The lowest 32-bit value has no
        // positive counterpart in that type, so flipping its sign needs a limit or a wider type
        // first.
        f.injector.postScrollWheel(std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min());
        QCOMPARE(f.recorder->events(),
                 (QStringList{QStringLiteral("scroll -36 0"), QStringLiteral("scroll 0 -24"),
                              QStringLiteral("scroll 12000 12000")}));
    }

    void buttonsAndTrust() {
        Fixture f;
        f.injector.postButton(ControllerPointerButton::middle, true);
        f.injector.postButton(ControllerPointerButton::middle, false);
        // Changing the poster's state is followed by an explicit refresh, since the injector works
        // from a cached answer. The three posts after it leave no trace in the log.
        f.recorder->setAvailable(false);
        f.injector.refreshAccessibilityTrust();
        f.injector.postButton(ControllerPointerButton::left, true);
        f.injector.moveBy(10, 10);
        f.injector.postScrollWheel(1, 1);
        QCOMPARE(f.recorder->events(),
                 (QStringList{QStringLiteral("button middle down"), QStringLiteral("button middle up")}));
        // A null poster is allowed: events are dropped and trust reads as false. Installing a
        // poster later is enough to make moves work, with no refresh in between.
        PointerInjector withoutBackend(nullptr);
        withoutBackend.moveBy(5, 5);
        QVERIFY(!withoutBackend.cachedAccessibilityTrusted());
        auto later = std::make_shared<RecordingEventPoster>();
        withoutBackend.setPoster(later);
        withoutBackend.moveBy(5, 5);
        QCOMPARE(later->events(), QStringList{QStringLiteral("move 5 5")});
    }

    void displayBoundsClamp_data() {
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<QPointF>("expected");
        const QRectF screen(0, 0, 1440, 900);
        // The largest allowed coordinate is the edge minus one, so 1480 becomes 1439 on a screen
        // 1440 wide.
        QTest::newRow("past the far corner") << QPointF(1480, 940) << screen << QPointF(1439, 899);
        QTest::newRow("past the near corner") << QPointF(-570, -1110) << screen << QPointF(0, 0);
        QTest::newRow("inside") << QPointF(12.5, 30) << screen << QPointF(12.5, 30);
        // The rectangle's left edge is negative, as when a display sits left of the main one. X
        // stops at -1920 and Y at 1080 - 1 = 1079.
        QTest::newRow("offset union")
            << QPointF(-3000, 5000) << QRectF(-1920, 0, 3360, 1080) << QPointF(-1920, 1079);
        QTest::newRow("null bounds leave it") << QPointF(-5, 99999) << QRectF() << QPointF(-5, 99999);
        // Zero width is enough to skip the clamp, even with a height of 900; otherwise the upper
        // limit, -1, would lie below the lower limit, 0.
        QTest::newRow("empty bounds leave it") << QPointF(7, 7) << QRectF(0, 0, 0, 900) << QPointF(7, 7);
    }
    void displayBoundsClamp() {
        QFETCH(QPointF, target);
        QFETCH(QRectF, bounds);
        QTEST(clampToDisplayBounds(target, bounds), "expected");
    }
};

QTEST_GUILESS_MAIN(tst_PointerInjector)
#include "tst_PointerInjector.moc"
