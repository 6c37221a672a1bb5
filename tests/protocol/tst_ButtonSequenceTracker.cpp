/*
 * Feeds numbered messages to a button sequence tracker one by one and checks both the observation
 * it returns and the state it is left in. A table of scripted runs covers in-order numbers, gaps,
 * stale numbers, re-arming, the wrap after the last number and the saturating total. Separate
 * tests show that element input counts in the same series and that messages without a number
 * change nothing. The number travels inside the message timestamp, packed by the wire codec.
 */
#include <QTest>
#include <limits>

#include "protocol/ButtonSequenceTracker.h"
#include "protocol/ControllerWireCodec.h"

using namespace tavelo;
namespace Codec = tavelo::ControllerWireCodec;

namespace {

constexpr quint64 kLast = Codec::maxButtonSequence;

ControllerMessage numbered(quint64 sequence, ControllerMessageType type = ControllerMessageType::button) {
    ControllerMessage message;
    message.type = type;
    message.timestamp = Codec::packedButtonTimestamp(sequence, 3);
    return message;
}

ButtonSequenceTracker expecting(quint64 next, qint64 total = 0) {
    // Filled by position: next expected number, baseline flag, running total. Reordering the
    // tracker's fields would change what this and the braced trackers below mean.
    return {next, false, total};
}

// One step of a scripted sequence: what the tracker reported and where it stands afterwards.
struct Step {
    quint64 received;
    bool gap;
    bool stale;
    // Empty when the number is accepted without a gap. With a gap it is the number that was due,
    // and for a stale one the number still due.
    std::optional<quint64> expected;
    qint64 missed;
    qint64 total;
    std::optional<quint64> nextExpected;
};

}  // namespace

Q_DECLARE_METATYPE(tavelo::ButtonSequenceTracker)
Q_DECLARE_METATYPE(std::vector<Step>)

class tst_ButtonSequenceTracker : public QObject {
    Q_OBJECT

private slots:
    void followsSequences_data() {
        QTest::addColumn<ButtonSequenceTracker>("start");
        QTest::addColumn<std::vector<Step>>("steps");

        QTest::newRow("fresh, 1 2 3") << ButtonSequenceTracker::fresh()
                                      << std::vector<Step>{{1, false, false, {}, 0, 0, 2},
                                                           {2, false, false, {}, 0, 0, 3},
                                                           {3, false, false, {}, 0, 0, 4}};
        QTest::newRow("fresh, first 5")
            << ButtonSequenceTracker::fresh() << std::vector<Step>{{5, true, false, 1, 4, 4, 6}};
        // 13 - 10 = 3 are missing and 14 is due next. 12 is then behind: it is stale, and the
        // total stays 3 although one missing frame did turn up.
        QTest::newRow("gap, then late frame")
            << expecting(10)
            << std::vector<Step>{{13, true, false, 10, 3, 3, 14}, {12, false, true, 14, 0, 3, 14}};
        QTest::newRow("repeat") << expecting(10)
                                << std::vector<Step>{{10, false, false, {}, 0, 0, 11},
                                                     {10, false, true, 11, 0, 0, 11}};
        // The flag outranks the expected 7 and is used up by 500; 502 is then judged against 501
        // and misses one.
        QTest::newRow("re-armed takes any baseline")
            << ButtonSequenceTracker{7, true, 0}
            << std::vector<Step>{{500, false, false, {}, 0, 0, 501}, {502, true, false, 501, 1, 1, 503}};
        QTest::newRow("re-armed even from nothing")
            << ButtonSequenceTracker::rearmed() << std::vector<Step>{{9, false, false, {}, 0, 0, 10}};
        QTest::newRow("re-armed accepts a number behind")
            << ButtonSequenceTracker{50, true, 0} << std::vector<Step>{{3, false, false, {}, 0, 0, 4}};
        // The number after the last is 1, not 0.
        QTest::newRow("wraps after the last number")
            << expecting(kLast)
            << std::vector<Step>{{kLast, false, false, {}, 0, 0, 1}, {1, false, false, {}, 0, 0, 2}};
        // Right after the wrap a delayed old frame is not recognised as old: it counts as a gap.
        QTest::newRow("old frame after the wrap is a gap")
            << expecting(1)
            << std::vector<Step>{{kLast - 1, true, false, 1, qint64(kLast - 2), qint64(kLast - 2), kLast}};
        // Adding 4 to max - 2 would overflow, so the total stops at max. The count for the single
        // message stays exact, as the 2 missed before 8 show.
        QTest::newRow("total saturates")
            << expecting(1, std::numeric_limits<qint64>::max() - 2)
            << std::vector<Step>{{5, true, false, 1, 4, std::numeric_limits<qint64>::max(), 6},
                                 {8, true, false, 6, 2, std::numeric_limits<qint64>::max(), 9}};
    }
    void followsSequences() {
        QFETCH(ButtonSequenceTracker, start);
        QFETCH(std::vector<Step>, steps);
        ButtonSequenceTracker tracker = start;
        for (const Step& step : steps) {
            const ButtonSequenceTracker before = tracker;
            const ButtonSequenceObservation seen = tracker.observe(numbered(step.received));
            QVERIFY(seen.isSequenced);
            QCOMPARE(seen.receivedSequence, std::optional(step.received));
            QCOMPARE(seen.hasGap, step.gap);
            QCOMPARE(seen.isStale, step.stale);
            QCOMPARE(seen.expectedSequence, step.expected);
            QCOMPARE(seen.missedFrameCount, step.missed);
            QCOMPARE(seen.totalMissedFrameCount, step.total);
            QCOMPARE(tracker.totalMissedFrameCount, step.total);
            QCOMPARE(tracker.nextExpectedButtonSequence, step.nextExpected);
            // The first numbered message uses up the flag, so it is down after each step, even in
            // runs that start re-armed.
            QVERIFY(!tracker.acceptsNextSequenceAsBaseline);
            if (step.stale)
                QVERIFY(tracker == before);
        }
    }

    void elementInputSharesTheNumbering() {
        ButtonSequenceTracker tracker;
        QVERIFY(!tracker.observe(numbered(1)).hasGap);
        QVERIFY(!tracker.observe(numbered(2, ControllerMessageType::elementInput)).hasGap);
        const auto seen = tracker.observe(numbered(4));
        QVERIFY(seen.hasGap);
        QCOMPARE(seen.expectedSequence, std::optional<quint64>(3));
    }

    // Messages without a number leave the tracker exactly as it was, baseline flag included.
    void unnumberedMessagesTouchNothing() {
        ControllerMessage ping;
        ping.type = ControllerMessageType::ping;
        // Carries a packed number, yet a ping takes no part in the numbering.
        ping.timestamp = Codec::packedButtonTimestamp(99);
        ControllerMessage timed;
        timed.type = ControllerMessageType::button;
        timed.timestamp = 1'767'000'000'000;
        ControllerMessage bitOnly = timed;
        // Just the top bit is set and the rest is zero, which still does not count as a number.
        bitOnly.timestamp = std::numeric_limits<qint64>::min();

        ButtonSequenceTracker tracker = ButtonSequenceTracker::rearmed();
        for (const ControllerMessage& message : {ping, timed, bitOnly}) {
            const ButtonSequenceObservation seen = tracker.observe(message);
            QCOMPARE(seen, ButtonSequenceObservation{});
            QVERIFY(tracker == ButtonSequenceTracker::rearmed());
        }
        // The flag survived the three messages above, so 40 is taken as the baseline instead of a
        // gap after 1.
        QVERIFY(!tracker.observe(numbered(40)).hasGap);

        tracker = expecting(5, 12);
        const ButtonSequenceObservation seen = tracker.observe(timed);
        // An unnumbered message yields a default observation, whose total is 0 even though the
        // tracker holds 12.
        QCOMPARE(seen.totalMissedFrameCount, qint64(0));
        QVERIFY(tracker == expecting(5, 12));
    }

    void resetForms() {
        QVERIFY(ButtonSequenceTracker::fresh() == (ButtonSequenceTracker{std::nullopt, false, 0}));
        QVERIFY(ButtonSequenceTracker::rearmed() == (ButtonSequenceTracker{std::nullopt, true, 0}));
    }
};

QTEST_GUILESS_MAIN(tst_ButtonSequenceTracker)
#include "tst_ButtonSequenceTracker.moc"
