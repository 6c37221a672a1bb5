/*
 * Drives the reorder buffer, its flush schedule and the sequence tracker with button messages at
 * made-up times, and checks which numbers are applied, when, and how many were missed. InputPath
 * ties the three together: a number ahead of the tracker is held and a flush scheduled, an
 * in-order number is applied and drains its followers, and a flush that comes due gives up one
 * gap. Time is a number passed in and is expected to move forward between calls. Further tests use
 * the ahead rule, the schedule and the buffer directly.
 */
#include <QTest>

#include "protocol/ButtonReorderBuffer.h"
#include "protocol/ButtonSequenceTracker.h"
#include "protocol/ControllerWireCodec.h"

using namespace tavelo;

namespace {

constexpr quint64 ms = 1'000'000;  // nanoseconds

struct Arrival {
    quint64 sequence;
    quint64 at;  // nanoseconds
};

struct Applied {
    quint64 sequence;
    quint64 at;
    qint64 missed;  // frames this observation found missing
    bool operator==(const Applied&) const = default;
};

// The input path in miniature, as the server runs it: numbers ahead of the expected one wait in the
// buffer, in-order numbers go through at once and drain what follows, and a due flush gives up one gap.
class InputPath {
public:
    ButtonReorderBuffer<ControllerMessage> buffer;
    std::vector<Applied> applied;

private:
    ButtonSequenceTracker m_tracker;

    // Builds the callback that flush, drain and direct processing share. It observes the message
    // first, which moves the tracker on, and records nothing for a stale one. The time is captured
    // by value, so a flush can stamp its own due time.
    auto processAt(quint64 now) {
        return [this, now](quint64 sequence, const ControllerMessage& message) {
            const ButtonSequenceObservation observation = m_tracker.observe(message);
            if (!observation.isStale)
                applied.push_back({sequence, now, observation.missedFrameCount});
        };
    }

public:
    explicit InputPath(ButtonSequenceTracker tracker = ButtonSequenceTracker::fresh()) : m_tracker(tracker) {}

    // Takes one arrival to its end. Flushes due by now go first, as a real timer would have fired
    // before this message: with 3 held since 1 ms and 2 arriving at 6 ms, 3 is released at 5 ms
    // and 2 is then stale, where the other order would apply 2.
    void receive(quint64 sequence, quint64 now) {
        runDueFlushes(now);
        ControllerMessage message;
        message.type = ControllerMessageType::button;
        message.button = GameButton::jump;
        message.state = ButtonPressState::down;
        // The tracker reads the number out of the timestamp, while the buffer and the ahead check
        // get it as an argument, so both must carry the same sequence.
        message.timestamp = ControllerWireCodec::packedButtonTimestamp(sequence);
        if (isButtonSequenceAhead(sequence, m_tracker)) {
            switch (buffer.hold(sequence, message)) {
                case ButtonReorderBuffer<ControllerMessage>::HoldOutcome::full:
                    // No slot is free, so the oldest gap is given up at once, without waiting for
                    // the timer, and the arrival starts over. The retry repeats the ahead check,
                    // because the flush has moved the tracker and the number may now be the
                    // expected one.
                    buffer.flush(m_tracker, processAt(now));
                    buffer.cancelIdleFlush();
                    receive(sequence, now);
                    return;
                default:
                    break;
            }
            // Reached for a newly held number and for a repeat alike. While a flush is pending the
            // schedule refuses another, so later arrivals do not push back the deadline set by the
            // first.
            buffer.schedule().schedule(now);
            return;
        }
        processAt(now)(sequence, message);
        buffer.drain(m_tracker, processAt(now));
        buffer.cancelIdleFlush();
    }

    // Runs every flush that falls due up to `now`, each at its own due time.
    void runDueFlushes(quint64 now) {
        while (const auto flush = buffer.schedule().scheduled()) {
            if (flush->dueAt > now)
                return;
            // Claims the flush before running it; begin refuses a generation that was cancelled or
            // has already run. It also frees the schedule, without which the schedule call below
            // would be refused.
            QVERIFY(buffer.schedule().begin(flush->generation));
            buffer.flush(m_tracker, processAt(flush->dueAt));
            // A later gap gets its own wait, counted from this due time and not from now: after
            // the flush at 5 ms the next is due at 9 ms, even when this loop is entered at 30 ms.
            if (!buffer.isEmpty())
                buffer.schedule().schedule(flush->dueAt);
        }
    }

    const ButtonSequenceTracker& tracker() const { return m_tracker; }
};

}  // namespace

Q_DECLARE_METATYPE(std::vector<Arrival>)
Q_DECLARE_METATYPE(std::vector<Applied>)

class TestButtonReorderBuffer : public QObject {
    Q_OBJECT

private slots:
    void aheadRule_data() {
        QTest::addColumn<std::optional<quint64>>("sequence");
        QTest::addColumn<std::optional<quint64>>("expected");
        QTest::addColumn<bool>("baseline");
        QTest::addColumn<bool>("ahead");
        QTest::newRow("unnumbered") << std::optional<quint64>() << std::optional<quint64>(5) << false
                                    << false;
        QTest::newRow("expected number")
            << std::optional<quint64>(5) << std::optional<quint64>(5) << false << false;
        QTest::newRow("behind") << std::optional<quint64>(4) << std::optional<quint64>(5) << false << false;
        QTest::newRow("ahead") << std::optional<quint64>(6) << std::optional<quint64>(5) << false << true;
        // With no expected number and no baseline flag, numbering is taken to start at 1, so 1 is
        // in turn and 2 is ahead.
        QTest::newRow("first number 1")
            << std::optional<quint64>(1) << std::optional<quint64>() << false << false;
        QTest::newRow("first number 2")
            << std::optional<quint64>(2) << std::optional<quint64>() << false << true;
        QTest::newRow("first number after re-arm")
            << std::optional<quint64>(9) << std::optional<quint64>() << true << false;
    }
    void aheadRule() {
        QFETCH(std::optional<quint64>, sequence);
        QFETCH(std::optional<quint64>, expected);
        QFETCH(bool, baseline);
        QFETCH(bool, ahead);
        QCOMPARE(isButtonSequenceAhead(sequence, expected, baseline), ahead);
    }

    void ordering_data() {
        QTest::addColumn<std::vector<Arrival>>("arrivals");
        QTest::addColumn<std::vector<Applied>>("expected");
        QTest::addColumn<qint64>("missedTotal");
        QTest::newRow("in order, no wait")
            << std::vector<Arrival>{{1, 0}, {2, 1 * ms}, {3, 2 * ms}}
            << std::vector<Applied>{{1, 0, 0}, {2, 1 * ms, 0}, {3, 2 * ms, 0}} << qint64(0);
        QTest::newRow("3 before 2 within 4 ms")
            << std::vector<Arrival>{{1, 0}, {3, 1 * ms}, {2, 3 * ms}, {4, 20 * ms}}
            << std::vector<Applied>{{1, 0, 0}, {2, 3 * ms, 0}, {3, 3 * ms, 0}, {4, 20 * ms, 0}} << qint64(0);
        // 3 is held at 1 ms and due at 5 ms. The arrival of 4 at 20 ms runs that flush first,
        // stamped 5 ms and with 2 counted as missed, and then finds 4 in order.
        QTest::newRow("2 lost: 3 waits 4 ms")
            << std::vector<Arrival>{{1, 0}, {3, 1 * ms}, {4, 20 * ms}}
            << std::vector<Applied>{{1, 0, 0}, {3, 5 * ms, 1}, {4, 20 * ms, 0}} << qint64(1);
        QTest::newRow("2 and 4 lost: one gap per 4 ms")
            << std::vector<Arrival>{{1, 0}, {3, 1 * ms}, {5, 2 * ms}, {6, 30 * ms}}
            << std::vector<Applied>{{1, 0, 0}, {3, 5 * ms, 1}, {5, 9 * ms, 1}, {6, 30 * ms, 0}} << qint64(2);
        QTest::newRow("late copy after the gap was given up is dropped")
            << std::vector<Arrival>{{1, 0}, {3, 1 * ms}, {2, 6 * ms}}
            << std::vector<Applied>{{1, 0, 0}, {3, 5 * ms, 1}} << qint64(1);
        // Nothing seen yet means 1 is expected, so 4 waits out its 4 ms and reports 1, 2 and 3 as
        // missed.
        QTest::newRow("fresh tracker, first number 4")
            << std::vector<Arrival>{{4, 0}, {5, 10 * ms}}
            << std::vector<Applied>{{4, 4 * ms, 3}, {5, 10 * ms, 0}} << qint64(3);
        QTest::newRow("same number twice, both ahead")
            << std::vector<Arrival>{{1, 0}, {3, 1 * ms}, {3, 2 * ms}, {2, 3 * ms}}
            << std::vector<Applied>{{1, 0, 0}, {2, 3 * ms, 0}, {3, 3 * ms, 0}} << qint64(0);
    }
    void ordering() {
        QFETCH(std::vector<Arrival>, arrivals);
        QFETCH(std::vector<Applied>, expected);
        QFETCH(qint64, missedTotal);
        InputPath path;
        for (const Arrival& arrival : arrivals)
            path.receive(arrival.sequence, arrival.at);
        path.runDueFlushes(1'000 * ms);
        QCOMPARE(path.applied, expected);
        QCOMPARE(path.tracker().totalMissedFrameCount, missedTotal);
        QVERIFY(path.buffer.isEmpty());
        QVERIFY(!path.buffer.schedule().scheduled());
    }

    void rearmedTrackerTakesFirstNumberAtOnce() {
        InputPath path(ButtonSequenceTracker::rearmed());
        path.receive(4, 0);
        QCOMPARE(path.applied, (std::vector<Applied>{{4, 0, 0}}));
        QVERIFY(!path.buffer.schedule().scheduled());
    }

    void firstHeldMessageWins() {
        ButtonReorderBuffer<QString> buffer;
        ButtonSequenceTracker tracker;
        tracker.nextExpectedButtonSequence = 2;
        QCOMPARE(buffer.hold(3, QStringLiteral("udp")), ButtonReorderBuffer<QString>::HoldOutcome::held);
        QCOMPARE(buffer.hold(3, QStringLiteral("mirror")),
                 ButtonReorderBuffer<QString>::HoldOutcome::alreadyHeld);
        std::vector<QString> taken;
        buffer.flush(tracker, [&](quint64, QString payload) { taken.push_back(payload); });
        QCOMPARE(taken, std::vector{QStringLiteral("udp")});
    }

    void cancelledOrReplacedFlushDoesNothing() {
        ButtonReorderFlushSchedule schedule;
        const auto first = schedule.schedule(10 * ms);
        QVERIFY(first);
        QCOMPARE(first->dueAt, 14 * ms);
        QVERIFY(!schedule.schedule(11 * ms));  // one at a time
        schedule.cancel();
        QVERIFY(!schedule.begin(first->generation));
        // A new generation tells this flush from the cancelled one, so a timer still carrying the
        // first number cannot start it.
        const auto second = schedule.schedule(12 * ms);
        QVERIFY(second && second->generation != first->generation);
        QVERIFY(!schedule.begin(first->generation));
        QVERIFY(schedule.begin(second->generation));
        QVERIFY(!schedule.begin(second->generation));  // runs once
    }

    void emptiedBufferCancelsItsFlush() {
        InputPath path;
        path.receive(1, 0);
        path.receive(3, 1 * ms);
        const auto flush = path.buffer.schedule().scheduled();
        QVERIFY(flush);
        path.receive(2, 2 * ms);
        QVERIFY(!path.buffer.schedule().scheduled());
        QVERIFY(!path.buffer.schedule().begin(flush->generation));
    }

    void clearDropsMessagesAndFlush() {
        InputPath path;
        path.receive(1, 0);
        path.receive(5, 1 * ms);
        path.buffer.clear();
        QVERIFY(path.buffer.isEmpty());
        QVERIFY(!path.buffer.schedule().scheduled());
    }

    void peerFloodingNumbersAheadCannotGrowTheBuffer() {
        // Every other number is missing: each message would wait behind its own gap.
        InputPath path;
        path.receive(1, 0);
        // Three times the capacity C, sent as 3, 5, 7 and so on: the first C fill the buffer and
        // each of the other 2C pushes out one, which with number 1 makes 1 + 2C applied before any
        // timer runs.
        const quint64 sent = 3 * ButtonReorderBuffer<ControllerMessage>::capacity;
        for (quint64 i = 1; i <= sent; ++i) {
            path.receive(1 + 2 * i, 0);
            QVERIFY(path.buffer.size() <= ButtonReorderBuffer<ControllerMessage>::capacity);
        }
        // Overflow gave up the oldest gaps at once; what stays is released by the timer.
        QCOMPARE(path.applied.size(), 1 + sent - ButtonReorderBuffer<ControllerMessage>::capacity);
        QCOMPARE(path.applied.back().at, quint64(0));
        // The C messages left go one per 4 ms, the last at 4C ms, so this end time is enough for a
        // capacity up to 2500.
        path.runDueFlushes(10'000 * ms);
        QCOMPARE(path.applied.size(), 1 + sent);
        QVERIFY(path.buffer.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestButtonReorderBuffer)
#include "tst_ButtonReorderBuffer.moc"
