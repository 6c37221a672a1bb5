/*
 * Checks the latency simulator by running its fixed input patterns and comparing per-edge
 * latencies, frame counters, notes and failure texts with hand-worked numbers. Data flows from a
 * pattern and mode through sim::run into a report, whose samples are kept in sequence order and
 * whose summary feeds the threshold checks of verify. Two tests instead drive a Simulation step by
 * step, changing one scheduled frame between scheduling and processing to reach gap cases the
 * stock patterns do not produce. The last tests send reports through the JSON codec and back.
 * Slots ending in _data fill the rows that Qt Test hands to the slot of the same name, one call
 * per row.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "protocol/coding/JsonCoding.h"
#include "simulator/Simulation.h"
#include "simulator/TaveloInputLatencySimulator.h"

using namespace tavelo;
namespace sim = tavelo::TaveloInputLatencySimulator;
using Pattern = TaveloLatencySimulationPattern;
using Mode = TaveloLatencySimulationMode;

// Makes both enums known to Qt's meta-type system, since addColumn and QFETCH pass the pattern and
// mode columns through it.
Q_DECLARE_METATYPE(TaveloLatencySimulationPattern)
Q_DECLARE_METATYPE(TaveloLatencySimulationMode)

namespace {

// Flattens a report into one number per sample. An edge that was never injected becomes -1 rather
// than being skipped, so position i still stands for sequence number i + 1 and a lost edge cannot
// shift the later ones.
std::vector<double> latencies(const TaveloLatencySimulationReport& report) {
    std::vector<double> result;
    for (const auto& sample : report.samples)
        result.push_back(sample.latencyMilliseconds.value_or(-1));
    return result;
}

// Compares element by element with a tolerance of 1e-9 ms, because latencies such as 3.91 are not
// exact in binary. The QTest macros return from this helper alone, so a caller that goes on to
// index the same data has to ask QTest::currentTestFailed() first.
void compareLatencies(const std::vector<double>& actual, const std::vector<double>& expected) {
    // The sizes must agree before the loop, which indexes expected with positions taken from
    // actual.
    QCOMPARE(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i] - expected[i]) > 1e-9)
            QFAIL(qPrintable(QStringLiteral("sequence %1: latency %2, expected %3")
                                 .arg(i + 1)
                                 .arg(actual[i])
                                 .arg(expected[i])));
    }
}

// Moves one lane's copy of a frame to a new arrival time (or drops it), keeping its place among equal times.
void moveFrame(sim::Simulation& simulation, quint64 sequence, sim::Simulation::Lane lane,
               std::optional<sim::Nanoseconds> newArrival) {
    auto& events = simulation.events();
    for (auto it = events.begin(); it != events.end(); ++it) {
        // The queue holds more than one kind of event; get_if yields null for the others, and
        // those are passed over.
        auto* frame = std::get_if<sim::Simulation::FrameEvent>(&it->second);
        if (!frame || frame->sequenceNumber != sequence || frame->lane != lane)
            continue;
        // Copied before the erase, because frame points into the element that erase destroys.
        sim::Simulation::FrameEvent moved = *frame;
        events.erase(it);
        if (newArrival) {
            moved.at = *newArrival;
            // The key is the arrival time followed by the ordinal. Key and payload both carry the
            // new time and must agree, while the unchanged ordinal decides the order among events
            // due at the same nanosecond.
            events.emplace(std::pair(moved.at, moved.ordinal), moved);
        }
        // Leaving at once matters: the erase has invalidated the iterator, and the moved frame
        // could otherwise be met again further on.
        return;
    }
    // Reached when no frame matches the number and lane, for example after a pattern changes. It
    // marks the running test as failed, so a move that did nothing cannot pass unnoticed.
    QFAIL("frame not scheduled");
}

// Runs the simulation in its separate steps with a change in the middle. The frame has to be moved
// after scheduling, when it exists in the queue, and before processing, which consumes the queue.
// Passing nullopt for the arrival drops that lane's copy, and the other lane's copy stays.
TaveloLatencySimulationReport runWithFrameMoved(Pattern pattern, quint64 sequence, sim::Simulation::Lane lane,
                                                std::optional<sim::Nanoseconds> newArrival) {
    sim::Simulation simulation(pattern, Mode::current);
    simulation.scheduleFrames(simulation.makeClientEdges(simulation.clientInputEvents()));
    moveFrame(simulation, sequence, lane, newArrival);
    simulation.processEvents();
    return simulation.report();
}

// Builds a summary by hand so each threshold can be set without the others following from it,
// which a simulated run would not allow. The fields left out keep their defaults.
TaveloLatencySimulationSummary summaryWith(double max, double p95, qint64 overSixteen) {
    TaveloLatencySimulationSummary summary;
    summary.sampleCount = 10;
    summary.maxMilliseconds = max;
    summary.p95Milliseconds = p95;
    summary.overSixteenMilliseconds = overSixteen;
    return summary;
}

}  // namespace

class TestTaveloInputLatencySimulator : public QObject {
    Q_OBJECT

private slots:
    // Pins the raw strings and titles, which are looked up by text and also appear in the JSON and
    // in failure messages, so changing one alters the output format.
    void vocabulary() {
        QCOMPARE(rawValue(Pattern::heldDirectionHeartbeatRecovery),
                 QStringLiteral("held-direction-heartbeat-recovery"));
        QCOMPARE(title(Pattern::sameButtonBurst), QStringLiteral("Same-button burst"));
        QCOMPARE(enumFromRawValue<Pattern>(u"udp-recovery-burst"), std::optional(Pattern::udpRecoveryBurst));
        // The enumerator's C++ spelling is not a raw value, so the lookup must give nullopt
        // instead of a near match.
        QCOMPARE(enumFromRawValue<Pattern>(u"hollowKnight"), std::nullopt);
        QCOMPARE(enumFromRawValue<Mode>(u"legacy-main-actor"), std::optional(Mode::legacyMainActor));
        QCOMPARE(title(Mode::current), QStringLiteral("Current optimized path"));
    }

    // The expected index is fraction times (count - 1), rounded to the nearest whole number with
    // halves going up. For fourteen values, p50 is 0.5 * 13 = 6.5, giving 7, and p95 is 0.95 * 13
    // = 12.35, giving 12.
    void percentileIndexing_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("expected");  // the list holds 0, 1, 2, ... so the value is the index
        QTest::newRow("three p50") << 3 << 0.5 << 1.0;
        QTest::newRow("three p95") << 3 << 0.95 << 2.0;
        QTest::newRow("ten p50 rounds 4.5 up") << 10 << 0.5 << 5.0;
        QTest::newRow("ten p95 rounds 8.55 up") << 10 << 0.95 << 9.0;
        QTest::newRow("fourteen p50") << 14 << 0.5 << 7.0;
        QTest::newRow("fourteen p95 rounds 12.35 down") << 14 << 0.95 << 12.0;
        // With no values there is nothing to index, so the result is 0.
        QTest::newRow("empty") << 0 << 0.5 << 0.0;
        QTest::newRow("below 0 clamps") << 5 << -0.5 << 0.0;
        QTest::newRow("above 1 clamps") << 5 << 3.0 << 4.0;
        // NaN fails ordinary comparisons and can slip through a clamp, and converting it to an
        // integer index is undefined in C++, so it needs its own case.
        QTest::newRow("NaN counts as 0") << 5 << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void percentileIndexing() {
        QFETCH(int, count);
        QFETCH(double, fraction);
        QFETCH(double, expected);
        std::vector<double> sorted;
        for (int i = 0; i < count; ++i)
            sorted.push_back(i);
        QCOMPARE(sim::percentile(sorted, fraction), expected);
    }

    void summaryCountsOnlyInjectedEdgesAndStrictThresholds() {
        // The latencies are deliberately out of order. Sorted they are 8, 16 and 16.5, so p50
        // takes index 0.5 * 2 = 1 and gives 16; without sorting it would give 8.
        std::vector<TaveloLatencySimulationSample> samples(4);
        samples[0].latencyMilliseconds = 16.0;  // over eight, not over sixteen
        samples[1].latencyMilliseconds = 8.0;   // neither
        samples[2].latencyMilliseconds = 16.5;
        // samples[3] was never injected
        const auto summary = sim::summary(samples);
        // The fourth sample has no latency and must not count. Were it taken as 0, the count would
        // be 4 and the percentiles would shift.
        QCOMPARE(summary.sampleCount, 3);
        QCOMPARE(summary.overEightMilliseconds, 2);
        QCOMPARE(summary.overSixteenMilliseconds, 1);
        QCOMPARE(summary.p50Milliseconds, 16.0);
        QCOMPARE(summary.maxMilliseconds, 16.5);

        // No samples must give the default summary, with no division or indexing on an empty list.
        const auto empty = sim::summary({});
        QCOMPARE(empty, TaveloLatencySimulationSummary{});
    }

    void verificationFailureTexts_data() {
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("p95");
        QTest::addColumn<qint64>("overSixteen");
        QTest::addColumn<QStringList>("expected");
        // Limits are 12 ms for the maximum and 10 ms for p95. The 18.456 shows the text rounding
        // to two decimals, 18.46, while the third line depends on the edge count and not on either
        // limit.
        QTest::newRow("all three, maximum first")
            << 20.0 << 18.456 << qint64(2)
            << QStringList{QStringLiteral("udp-recovery max 20.00 ms exceeded 12.00 ms"),
                           QStringLiteral("udp-recovery p95 18.46 ms exceeded 10.00 ms"),
                           QStringLiteral("udp-recovery had 2 edge(s) over one 60 FPS frame")};
        QTest::newRow("values equal to their limits pass") << 12.0 << 10.0 << qint64(0) << QStringList{};
        QTest::newRow("exactly 16 ms is not over a frame")
            << 16.0 << 10.0 << qint64(0)
            << QStringList{QStringLiteral("udp-recovery max 16.00 ms exceeded 12.00 ms")};
    }
    void verificationFailureTexts() {
        QFETCH(double, max);
        QFETCH(double, p95);
        QFETCH(qint64, overSixteen);
        QFETCH(QStringList, expected);
        TaveloLatencySimulationReport report;
        report.pattern = Pattern::udpRecovery;
        report.summary = summaryWith(max, p95, overSixteen);
        const auto failures = sim::verificationFailures(report, 12.0, 10.0);
        // Compared as whole lists, so the order of the messages is checked as well as their
        // wording.
        QCOMPARE(QStringList(failures.begin(), failures.end()), expected);
    }

    void verifyRunsPatternsInCurrentModeInOrder() {
        // With limits of 4 and 3 ms, the burst's maximum of 3.91 passes but its p95, also 3.91,
        // does not. The second pattern stays at 1.41 throughout, so exactly one failure is
        // expected.
        const auto verification = sim::verify({Pattern::udpRecoveryBurst, Pattern::hollowKnight}, 4.0, 3.0);
        QVERIFY(!verification.passed);
        QCOMPARE(verification.maxAllowedMilliseconds, 4.0);
        QCOMPARE(verification.p95AllowedMilliseconds, 3.0);
        QCOMPARE(verification.reports.size(), 2u);
        // Equality with a separate run also shows that the simulation is repeatable: the same
        // pattern and mode give the same report.
        QCOMPARE(verification.reports[0], sim::run(Pattern::udpRecoveryBurst, Mode::current));
        QCOMPARE(verification.reports[1].pattern, Pattern::hollowKnight);
        QCOMPARE(verification.failures,
                 std::vector{QStringLiteral("udp-recovery-burst p95 3.91 ms exceeded 3.00 ms")});

        // Limits equal to the measured values still pass, since a failure needs a value strictly
        // above its limit.
        QVERIFY(sim::verify({Pattern::hollowKnight}, 1.41, 1.41).passed);
        // With no patterns there is nothing to exceed even a limit of 0, so the result is a pass
        // with empty lists.
        const auto empty = sim::verify({}, 0, 0);
        QVERIFY(empty.passed);
        QVERIFY(empty.reports.empty() && empty.failures.empty());
    }

    void patternLatencies_data() {
        QTest::addColumn<Pattern>("pattern");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<std::vector<double>>("expected");  // per sequence number
        // stale, duplicate, buffered, recovered by mirror, missed, heartbeat re-sync
        QTest::addColumn<std::vector<qint64>>("counters");

        // The parentheses matter: they build fourteen copies of 1.41, where braces would build a
        // list of two numbers. Each of the fourteen mirror copies arrives after its datagram,
        // hence 14 stale and 14 duplicate.
        QTest::newRow("hollow-knight current")
            << Pattern::hollowKnight << Mode::current << std::vector<double>(14, 1.41)
            << std::vector<qint64>{14, 14, 0, 0, 0, 0};
        // The legacy phone is busy for 7.12 ms after each edge: the jump release at 38 ms waits until
        // 39.12 ms and the left press at 130 ms until 135.12 ms.
        QTest::newRow("hollow-knight legacy") << Pattern::hollowKnight << Mode::legacyMainActor
                                              << std::vector<double>{3.12, 3.12, 3.12, 4.24, 3.12, 3.12, 3.12,
                                                                     3.12, 3.12, 3.12, 8.24, 3.12, 3.12, 3.12}
                                              << std::vector<qint64>{14, 14, 0, 0, 0, 0};
        QTest::newRow("same-button-burst current")
            << Pattern::sameButtonBurst << Mode::current << std::vector<double>(20, 1.41)
            << std::vector<qint64>{20, 20, 0, 0, 0, 0};
        // Edges 2 and 4 lose their datagram and come from the mirror 2.5 ms later, 1.41 + 2.5 =
        // 3.91. The other four mirror copies are stale duplicates. Nothing is buffered, because
        // each recovery lands before the next datagram.
        QTest::newRow("udp-recovery current") << Pattern::udpRecovery << Mode::current
                                              << std::vector<double>{1.41, 3.91, 1.41, 3.91, 1.41, 1.41}
                                              << std::vector<qint64>{4, 4, 0, 2, 0, 0};
        QTest::newRow("udp-recovery legacy") << Pattern::udpRecovery << Mode::legacyMainActor
                                             << std::vector<double>{3.12, 5.62, 3.12, 5.62, 3.12, 3.12}
                                             << std::vector<qint64>{4, 4, 0, 2, 0, 0};
        // 3 and 4 wait for the mirror copy of 2, 6 and 7 for that of 5; each group lands together.
        QTest::newRow("udp-recovery-burst current")
            << Pattern::udpRecoveryBurst << Mode::current
            << std::vector<double>{1.41, 3.91, 2.91, 1.91, 3.91, 2.91, 1.91, 1.41}
            << std::vector<qint64>{6, 6, 4, 2, 0, 0};
        // Edges 1 ms apart queue behind the 7.12 ms phone cycle; each mirror copy beats the next datagram.
        QTest::newRow("udp-recovery-burst legacy")
            << Pattern::udpRecoveryBurst << Mode::legacyMainActor
            << std::vector<double>{3.12, 11.74, 15.36, 21.48, 30.10, 33.72, 39.84, 45.96}
            << std::vector<qint64>{6, 6, 0, 2, 0, 0};
        // The middle edge is the re-sync, not a new touch. It gets a sequence number and a latency
        // like the others and accounts for the single count in the last column.
        QTest::newRow("heartbeat recovery current")
            << Pattern::heldDirectionHeartbeatRecovery << Mode::current
            << std::vector<double>{1.41, 1.41, 1.41} << std::vector<qint64>{3, 3, 0, 0, 0, 1};
    }
    void patternLatencies() {
        QFETCH(Pattern, pattern);
        QFETCH(Mode, mode);
        QFETCH(std::vector<double>, expected);
        QFETCH(std::vector<qint64>, counters);
        const auto report = sim::run(pattern, mode);
        QCOMPARE(report.pattern, pattern);
        QCOMPARE(report.mode, mode);
        compareLatencies(latencies(report), expected);
        // A failure inside compareLatencies ends that helper and not this test, so without this
        // check the loop below would run on a report already known to be wrong.
        if (QTest::currentTestFailed())
            return;
        // Samples are stored in sequence order with numbers starting at 1, which the tests rely on
        // when they read samples[sequence - 1].
        for (std::size_t i = 0; i < report.samples.size(); ++i)
            QCOMPARE(report.samples[i].sequenceNumber, i + 1);
        // The order here must match the order of the counters column, since the two are compared
        // by position.
        const std::vector<qint64> actual{report.staleFrames,    report.duplicateMirrorFrames,
                                         report.bufferedFrames, report.recoveredByMirrorFrames,
                                         report.missedFrames,   report.heartbeatResyncFrames};
        QCOMPARE(actual, counters);
    }

    void hollowKnightCurrentTimesEachStage() {
        const auto report = sim::run(Pattern::hollowKnight, Mode::current);
        for (const auto& sample : report.samples) {
            QCOMPARE(sample.observedAtMilliseconds, sample.touchAtMilliseconds);
            // Sending happens 0.21 ms after the touch. QCOMPARE on doubles uses a relative
            // tolerance, and the 1.0 added to both sides keeps the rounding left by subtracting
            // two larger times small beside the value compared.
            QCOMPARE(sample.sentAtMilliseconds - sample.touchAtMilliseconds + 1.0, 1.21);
            QCOMPARE(sample.source, std::optional(QStringLiteral("udp")));
            QVERIFY(!sample.buffered && !sample.recoveredByMirror && !sample.heartbeatResync && !sample.note);
        }
        QCOMPARE(report.samples[10].touchAtMilliseconds, 130.0);
        QCOMPARE(report.samples[10].button, GameButton::left);
        QCOMPARE(report.samples[10].state, ButtonPressState::down);
        QCOMPARE(report.summary.sampleCount, 14);
        QCOMPARE(report.summary.maxMilliseconds, 1.41);
    }

    void legacyJumpReleaseIsObservedLate() {
        const auto report = sim::run(Pattern::hollowKnight, Mode::legacyMainActor);
        // The release is touched at 38 ms while the phone is busy until 39.12, so it is seen 1.12
        // ms late: 1.12 + 3.12 = 4.24. The edge at 130 ms waits 5.12 and reaches 8.24, the one
        // latency above eight.
        QCOMPARE(report.samples[3].touchAtMilliseconds, 38.0);
        QCOMPARE(report.samples[3].observedAtMilliseconds, 39.12);
        QCOMPARE(report.samples[10].observedAtMilliseconds, 135.12);
        QCOMPARE(report.summary.overEightMilliseconds, 1);
        QCOMPARE(report.summary.maxMilliseconds, 8.24);
    }

    void udpRecoveryTakesLostEdgesFromMirror() {
        const auto report = sim::run(Pattern::udpRecovery, Mode::current);
        // These are the two sequence numbers whose datagrams this pattern loses. Recovery changes
        // the source to the mirror but does not count as buffering, since the frame is injected on
        // arrival.
        for (const quint64 sequence : {2u, 4u}) {
            const auto& sample = report.samples[sequence - 1];
            QVERIFY(sample.recoveredByMirror);
            QCOMPARE(sample.source, std::optional(QStringLiteral("tcp-mirror")));
            QVERIFY(!sample.buffered);
        }
        QCOMPARE(report.samples[0].source, std::optional(QStringLiteral("udp")));
    }

    void udpRecoveryBurstHoldsFramesAheadOfGap() {
        const auto report = sim::run(Pattern::udpRecoveryBurst, Mode::current);
        // Frames 3 and 4 arrive at 3.41 and 4.41 ms but cannot be injected before 2, whose mirror
        // copy lands at 4.91. They keep udp as their source, because the wait does not change
        // which lane delivered them.
        for (const quint64 sequence : {3u, 4u}) {
            const auto& sample = report.samples[sequence - 1];
            QVERIFY(sample.buffered);
            QCOMPARE(sample.source, std::optional(QStringLiteral("udp")));
            QCOMPARE(sample.note, std::optional(QStringLiteral("Buffered while waiting for sequence 2")));
            QCOMPARE(*sample.injectedAtMilliseconds, 4.91);  // released together with 2
        }
        QCOMPARE(*report.samples[1].injectedAtMilliseconds, 4.91);
        QCOMPARE(report.samples[5].note,
                 std::optional(QStringLiteral("Buffered while waiting for sequence 5")));
        QCOMPARE(report.samples[6].note,
                 std::optional(QStringLiteral("Buffered while waiting for sequence 5")));
        // Sorted, the eight latencies are 1.41, 1.41, 1.91, 1.91, 2.91, 2.91, 3.91, 3.91. The p50
        // index is 3.5 rounded up to 4, giving 2.91, and the p95 index is 6.65 rounded to 7,
        // giving 3.91.
        QCOMPARE(report.summary.p50Milliseconds, 2.91);
        QCOMPARE(report.summary.p95Milliseconds, 3.91);
        QCOMPARE(report.summary.maxMilliseconds, 3.91);
    }

    void legacyBurstQueuesBehindPhoneCycle() {
        const auto report = sim::run(Pattern::udpRecoveryBurst, Mode::legacyMainActor);
        QCOMPARE(report.summary.maxMilliseconds, 45.96);
        // Edges 4 to 8 are over sixteen, from 21.48 to 45.96; edge 3 stays just under at 15.36.
        QCOMPARE(report.summary.overSixteenMilliseconds, 5);
        for (const auto& sample : report.samples)
            QVERIFY(!sample.buffered);
    }

    void heartbeatRecoveryReassertsHeldPress() {
        const auto report = sim::run(Pattern::heldDirectionHeartbeatRecovery, Mode::current);
        QCOMPARE(report.samples.size(), 3u);
        // The re-sync takes sequence number 2, between the press and its release, and repeats the
        // held button as down so that the hold resumes after the remote side timed it out.
        const auto& resync = report.samples[1];
        QVERIFY(resync.heartbeatResync);
        QCOMPARE(resync.button, GameButton::left);
        QCOMPARE(resync.state, ButtonPressState::down);
        QCOMPARE(resync.touchAtMilliseconds, 1600.0);
        QCOMPARE(
            resync.note,
            std::optional(QStringLiteral("Heartbeat re-sync reasserted active hold after remote timeout")));
        QCOMPARE(report.samples[2].touchAtMilliseconds, 1800.0);
        QCOMPARE(report.samples[2].state, ButtonPressState::up);
        QVERIFY(!report.samples[0].heartbeatResync && !report.samples[2].heartbeatResync);

        // The re-sync carries the held press's identifier in its frame.
        sim::Simulation simulation(Pattern::heldDirectionHeartbeatRecovery, Mode::current);
        const auto events = simulation.clientInputEvents();
        QCOMPARE(events.size(), 3u);
        // Both the identifier and the time are set in the client's event list, before any frame is
        // scheduled. The time is in nanoseconds, 1600 ms.
        QCOMPARE(events[1].input.pressIdentifier, std::optional<quint64>(1));
        QCOMPARE(events[1].input.at, sim::Nanoseconds(1'600'000'000));
    }

    void frameHeldBeforeAnyNumberWaitsForBaseline() {
        // Without the datagram of 1, the datagram of 3 arrives before any number has been seen.
        const auto report =
            runWithFrameMoved(Pattern::udpRecoveryBurst, 1, sim::Simulation::Lane::udp, std::nullopt);
        QCOMPARE(report.samples[2].note,
                 std::optional(QStringLiteral("Buffered while waiting for sequence baseline")));
        QCOMPARE(report.missedFrames, 0);
        QCOMPARE(report.summary.sampleCount, 8);
    }

    void gapGivenUpAfterFourMillisecondsLeavesLateCopyStale() {
        // The mirror copy of 2 comes only at 20 ms: the 4 ms flush gives 2 up and releases 3 and 4.
        const auto report = runWithFrameMoved(Pattern::udpRecoveryBurst, 2, sim::Simulation::Lane::tcpMirror,
                                              20 * sim::nanosecondsPerMillisecond);
        const auto& skipped = report.samples[1];
        // An edge given up keeps its sample, but its injection time, latency and source stay
        // unset. It is left out of the summary, hence 7 samples of 8, and counted in missedFrames.
        QVERIFY(!skipped.injectedAtMilliseconds && !skipped.latencyMilliseconds && !skipped.source);
        const auto& third = report.samples[2];
        QCOMPARE(*third.injectedAtMilliseconds, 7.41);  // held at 3.41 ms, flushed 4 ms later
        QCOMPARE(third.note,
                 std::optional(QStringLiteral("Processed after sequence gap; missed 1 frame(s)")));
        // Frame 4 arrived at 4.41 ms, yet it leaves with 3: once the gap is given up, frames held
        // in unbroken order follow at the same moment.
        QCOMPARE(*report.samples[3].injectedAtMilliseconds, 7.41);
        QCOMPARE(report.missedFrames, 1);
        QCOMPARE(report.summary.sampleCount, 7);
        // Mirror copies of 1, 6, 7 and 8 come after their datagrams, and the late copy of 2 after the
        // gap was given up; the copies of 3 and 4 find their numbers already held.
        QCOMPARE(report.staleFrames, 5);
        QCOMPARE(report.duplicateMirrorFrames, 4);

        const QJsonObject json = json::JsonCodec<TaveloLatencySimulationSample>::encode(skipped).toObject();
        // Unset optionals are left out of the object instead of being written as null, whereas
        // plain flags such as buffered are written even when false.
        QVERIFY(!json.contains(QLatin1StringView("injectedAtMilliseconds")));
        QVERIFY(!json.contains(QLatin1StringView("latencyMilliseconds")));
        QVERIFY(!json.contains(QLatin1StringView("source")));
        QVERIFY(!json.contains(QLatin1StringView("note")));
        QCOMPARE(json.value(QLatin1StringView("buffered")), QJsonValue(false));
    }

    void reportJsonRoundTrips() {
        const auto report = sim::run(Pattern::udpRecoveryBurst, Mode::current);
        const Result<QByteArray> bytes = json::encodeJson(report);
        QVERIFY(bytes.ok());
        const auto decoded = json::decodeJson<TaveloLatencySimulationReport>(*bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        // This pattern suits the round trip because its samples mix set and unset notes and both
        // sources, so the optional fields are tried in both states.
        QCOMPARE(*decoded, report);

        const QJsonObject object = json::JsonCodec<TaveloLatencySimulationReport>::encode(report).toObject();
        QCOMPARE(object.value(QLatin1StringView("pattern")).toString(), QStringLiteral("udp-recovery-burst"));
        QCOMPARE(object.value(QLatin1StringView("mode")).toString(), QStringLiteral("current"));
        const QJsonObject assumptions = object.value(QLatin1StringView("assumptions")).toObject();
        QCOMPARE(assumptions.size(), 10);
        QCOMPARE(assumptions.value(QLatin1StringView("inputHandlerMS")).toDouble(), 0.12);
        QCOMPARE(assumptions.value(QLatin1StringView("heldDirectionHeartbeatResyncMS")).toDouble(), 1600.0);
        // Index 2 is sequence number 3, the attack press that waited for 2, which ties the JSON
        // back to the 2.91 ms expected above.
        const QJsonObject sample = object.value(QLatin1StringView("samples")).toArray().at(2).toObject();
        QCOMPARE(sample.value(QLatin1StringView("button")).toString(), QStringLiteral("attack"));
        QCOMPARE(sample.value(QLatin1StringView("state")).toString(), QStringLiteral("down"));
        QCOMPARE(sample.value(QLatin1StringView("latencyMilliseconds")).toDouble(), 2.91);

        const auto verification = sim::verify({Pattern::udpRecovery}, 16, 8);
        const auto verificationBack =
            json::decodeJson<TaveloLatencyVerificationReport>(*json::encodeJson(verification));
        QVERIFY(verificationBack.ok());
        QCOMPARE(*verificationBack, verification);
    }

    void reportJsonDecodingNeedsEveryRequiredKey_data() {
        QTest::addColumn<QString>("path");  // "key" at the top, "samples.key" inside the first sample
        QTest::newRow("counter") << QStringLiteral("heartbeatResyncFrames");
        QTest::newRow("summary") << QStringLiteral("summary");
        QTest::newRow("assumptions") << QStringLiteral("assumptions");
        QTest::newRow("sample flag") << QStringLiteral("samples.buffered");
        QTest::newRow("sample time") << QStringLiteral("samples.sentAtMilliseconds");
    }
    void reportJsonDecodingNeedsEveryRequiredKey() {
        QFETCH(QString, path);
        QJsonObject object = json::JsonCodec<TaveloLatencySimulationReport>::encode(
                                 sim::run(Pattern::udpRecovery, Mode::current))
                                 .toObject();
        object.insert(QStringLiteral("someFutureKey"), 1);  // ignored
        // Decoding must succeed here, with the extra key in place, so that the failure further
        // down can come from nothing but the removed key.
        QVERIFY(json::decodeJsonValue<TaveloLatencySimulationReport>(object).ok());
        if (path.startsWith(QStringLiteral("samples."))) {
            QJsonArray samples = object.value(QLatin1StringView("samples")).toArray();
            QJsonObject first = samples.at(0).toObject();
            // Drops the eight characters of "samples." to leave the key's name.
            first.remove(path.mid(8));
            // Qt's JSON arrays and objects are values, so the edited copies have to be put back,
            // first into the array and then into the report; otherwise the removal would be lost.
            samples[0] = first;
            object.insert(QStringLiteral("samples"), samples);
        } else {
            object.remove(path);
        }
        const auto decoded = json::decodeJsonValue<TaveloLatencySimulationReport>(object);
        QVERIFY(!decoded.ok());
        // The error has to name the key that is absent. Taking the part after the last dot works
        // for both path forms, giving buffered for samples.buffered and summary for summary.
        QVERIFY2(decoded.error().contains(path.section(QLatin1Char('.'), -1)), qPrintable(decoded.error()));
    }
};

// Runs the tests without creating an application object, so nothing in this class may depend on an
// event loop or a GUI; time passes only inside the simulation. The .moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestTaveloInputLatencySimulator)
#include "tst_TaveloInputLatencySimulator.moc"
