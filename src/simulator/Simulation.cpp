/*
 * Replays a scripted button pattern through a timed model of phone, network and Mac, and turns the
 * outcome into a latency report. The stages build on one another: clientInputEvents expands the
 * script, makeClientEdges numbers and encodes it and creates the samples, scheduleFrames fills the
 * event queue, processEvents empties it in time order, and report reads the samples. The handlers
 * for arrivals and flushes share the sequence tracker, the reorder buffer and the samples, and may
 * queue further flushes while the loop runs. Time exists only as numbers on events, so nothing
 * waits on a real clock.
 */
#include "simulator/Simulation.h"

#include <algorithm>

#include "protocol/ControllerActiveInputState.h"
#include "protocol/ControllerWireCodec.h"
#include "simulator/TaveloInputLatencySimulator.h"

namespace tavelo::TaveloInputLatencySimulator {

namespace {

constexpr Nanoseconds ms(quint64 milliseconds) {
    return milliseconds * nanosecondsPerMillisecond;
}

// Divides as doubles, because integer division would drop the fraction: 1'410'000 ns gives 1.41,
// not 1.
double toMilliseconds(Nanoseconds time) {
    return double(time) / double(nanosecondsPerMillisecond);
}

// `press` ties a down to its up: both edges of one hold carry the same number, and the next hold
// of that button gets another.
Simulation::InputEdge edge(quint64 atMilliseconds, GameButton button, ButtonPressState state, quint64 press) {
    return {ms(atMilliseconds), button, state, press};
}

// Udp datagrams the pattern loses on purpose; the TCP mirror never loses one.
std::set<quint64> udpLosses(TaveloLatencySimulationPattern pattern) {
    switch (pattern) {
        case TaveloLatencySimulationPattern::udpRecovery:
            // Sequence numbers as makeClientEdges gives them out from 1, not press numbers: here
            // the second and fourth edges, the downs of jump and attack.
            return {2, 4};
        case TaveloLatencySimulationPattern::udpRecoveryBurst:
            // The edges are 1 ms apart, so later frames overtake the mirror. In current mode
            // sequence 3 arrives by UDP at 3.41 ms, but the mirror of the lost 2 only at 4.91 ms,
            // which brings the reorder buffer into play.
            return {2, 5};
        default:
            return {};
    }
}

}  // namespace

Simulation::Simulation(TaveloLatencySimulationPattern pattern, TaveloLatencySimulationMode mode)
    : m_pattern(pattern), m_mode(mode) {}

QString Simulation::laneName(Lane lane) {
    return lane == Lane::udp ? QStringLiteral("udp") : QStringLiteral("tcp-mirror");
}

std::vector<Simulation::InputEdge> Simulation::inputEdges() const {
    using B = GameButton;
    constexpr auto down = ButtonPressState::down;
    constexpr auto up = ButtonPressState::up;
    switch (m_pattern) {
        case TaveloLatencySimulationPattern::hollowKnight:
            return {edge(0, B::right, down, 1),  edge(18, B::jump, down, 2),  edge(32, B::attack, down, 3),
                    edge(38, B::jump, up, 2),    edge(52, B::attack, up, 3),  edge(68, B::dash, down, 4),
                    edge(82, B::dash, up, 4),    edge(96, B::jump, down, 5),  edge(112, B::jump, up, 5),
                    edge(128, B::right, up, 1),  edge(130, B::left, down, 6), edge(146, B::attack, down, 7),
                    edge(164, B::attack, up, 7), edge(178, B::left, up, 6)};
        case TaveloLatencySimulationPattern::sameButtonBurst: {
            std::vector<InputEdge> edges;
            for (quint64 i = 1; i <= 10; ++i) {
                // Press i goes down at (i - 1) * 12 ms and up 5 ms later: press 1 at 0 and 5,
                // press 10 at 108 and 113. Starting i at 1 keeps the unsigned subtraction from
                // wrapping.
                edges.push_back(edge((i - 1) * 12, B::jump, down, i));
                edges.push_back(edge((i - 1) * 12 + 5, B::jump, up, i));
            }
            return edges;
        }
        case TaveloLatencySimulationPattern::udpRecovery:
            return {edge(0, B::right, down, 1),   edge(12, B::jump, down, 2), edge(24, B::jump, up, 2),
                    edge(36, B::attack, down, 3), edge(48, B::attack, up, 3), edge(60, B::right, up, 1)};
        case TaveloLatencySimulationPattern::udpRecoveryBurst:
            return {edge(0, B::right, down, 1), edge(1, B::jump, down, 2), edge(2, B::attack, down, 3),
                    edge(3, B::jump, up, 2),    edge(4, B::dash, down, 4), edge(5, B::attack, up, 3),
                    edge(6, B::dash, up, 4),    edge(7, B::right, up, 1)};
        case TaveloLatencySimulationPattern::heldDirectionHeartbeatRecovery:
            return {edge(0, B::left, down, 1), edge(1800, B::left, up, 1)};
    }
    // Reached only by a value with no case above; a pattern added to the enum without one would
    // run with no edges.
    return {};
}

std::vector<Simulation::ClientInputEvent> Simulation::clientInputEvents() const {
    const std::vector<InputEdge> edges = inputEdges();
    std::vector<ClientInputEvent> events;
    if (m_pattern != TaveloLatencySimulationPattern::heldDirectionHeartbeatRecovery) {
        for (const InputEdge& input : edges)
            events.push_back({input, input.at, false});
        return events;
    }
    // The phone re-asserts what it still holds once, at the heartbeat re-sync moment, so the Mac can
    // restore a hold it released after the remote timed out.
    ControllerActiveInputState held;
    bool resynced = false;
    const auto resync = [&] {
        for (const ControllerActiveInputPress& press : held.activePresses()) {
            // The re-assertion keeps the original press number, so it names the same hold and not
            // a new press; only its sequence number will be new.
            const InputEdge input{heldDirectionHeartbeatResync, press.button, ButtonPressState::down,
                                  press.pressIdentifier};
            // The re-sync moment also serves as the touch time, so latency counts from the
            // re-assertion and not from the first touch 1600 ms earlier.
            events.push_back({input, heldDirectionHeartbeatResync, true});
        }
        resynced = true;
    };
    for (const InputEdge& input : edges) {
        // Must run before the edge is applied to `held`, or the release at 1800 ms would leave
        // nothing to re-assert. The result is down at 0, re-sync at 1600 and up at 1800 ms,
        // numbered 1, 2 and 3.
        if (!resynced && input.at >= heldDirectionHeartbeatResync)
            resync();
        events.push_back({input, input.at, false});
        held.applyEdge(input.button, input.state, input.pressIdentifier);
    }
    // For a script whose last edge comes before the re-sync moment; it adds nothing when no press
    // is held by then.
    if (!resynced)
        resync();
    return events;
}

// Events must come in time order, since each one's timing starts from the state the previous one
// left. Numbering restarts at 1 on every call, so a second call would replace the samples of the
// first.
std::vector<Simulation::ClientEdge> Simulation::makeClientEdges(const std::vector<ClientInputEvent>& events) {
    std::vector<ClientEdge> edges;
    edges.reserve(events.size());
    Nanoseconds readyAt = 0;
    Nanoseconds lastSentAt = 0;
    quint64 sequence = 0;
    for (const ClientInputEvent& event : events) {
        ++sequence;
        // An edge is noticed only once the phone is free again. In legacy mode the burst's second
        // edge, touched at 5 ms, waits until 7.12 ms and is sent at 9.04 ms.
        const Nanoseconds observedAt = std::max(event.input.at, readyAt);
        Nanoseconds sentAt = 0;
        if (m_mode == TaveloLatencySimulationMode::current) {
            // Haptics hold up the next edge but not this send: an edge touched at 0 is sent at
            // 0.21 ms and the phone is ready at 0.72 ms. The maximum with lastSentAt keeps sends
            // in sequence order.
            sentAt = std::max(observedAt + inputHandlerDelay, lastSentAt) + optimizedNetworkEnqueueDelay;
            lastSentAt = sentAt;
            readyAt = observedAt + inputHandlerDelay + optimizedAsyncHapticDelay;
        } else {
            // Here the send itself blocks, and haptics and status follow it, so every edge
            // occupies the phone for 7.12 ms and quick input piles up.
            sentAt = observedAt + inputHandlerDelay + legacySynchronousSendDelay;
            readyAt =
                observedAt + inputHandlerDelay + legacySynchronousSendDelay + legacyHapticAndStatusDelay;
        }
        const ControllerWireCodec::CompactFrame frame = ControllerWireCodec::buttonFrame(
            event.input.button, event.input.state, sequence, event.input.pressIdentifier);

        MutableSample sample;
        sample.sequenceNumber = sequence;
        sample.button = event.input.button;
        sample.state = event.input.state;
        sample.touchAt = event.touchAt;
        sample.observedAt = observedAt;
        sample.sentAt = sentAt;
        sample.heartbeatResync = event.heartbeatResync;
        if (event.heartbeatResync)
            sample.note = QStringLiteral("Heartbeat re-sync reasserted active hold after remote timeout");
        m_samples.insert_or_assign(sequence, sample);

        // This QByteArray constructor copies the bytes, so the edge's data outlives the local
        // `frame`.
        edges.push_back({event.input, sequence, observedAt, sentAt,
                         QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()))});
    }
    return edges;
}

void Simulation::scheduleFrames(const std::vector<ClientEdge>& edges) {
    const std::set<quint64> lost = udpLosses(m_pattern);
    for (const ClientEdge& edge : edges) {
        if (!lost.contains(edge.sequenceNumber)) {
            const FrameEvent frame{edge.sentAt + udpLatency, edge.sequenceNumber, Lane::udp, edge.data,
                                   takeOrdinal()};
            // The ordinal makes each key unique, so two events due at the same time are both kept.
            m_events.emplace(std::pair(frame.at, frame.ordinal), frame);
        }
        // Counted from the same sentAt, the mirror takes 3.7 ms against 1.2 ms by UDP. It is
        // queued for lost datagrams too, which is how they are recovered: sequence 2 of
        // udpRecovery is sent at 12.21 ms and arrives at 15.91 ms.
        const FrameEvent mirror{edge.sentAt + tcpLatency + reliableMirrorDelay, edge.sequenceNumber,
                                Lane::tcpMirror, edge.data, takeOrdinal()};
        m_events.emplace(std::pair(mirror.at, mirror.ordinal), mirror);
    }
}

void Simulation::processEvents() {
    while (!m_events.empty()) {
        // Taken out of the queue before it is handled, because handling may insert new events and
        // the next pass must look for the earliest one afresh.
        const ScheduledEvent event = std::move(m_events.begin()->second);
        m_events.erase(m_events.begin());
        if (const auto* frame = std::get_if<FrameEvent>(&event)) {
            receiveFrame(*frame, frame->at);
            continue;
        }
        const FlushEvent& flush = std::get<FlushEvent>(event);
        // A flush whose buffer was emptied, or that was replaced, has nothing left to do.
        if (!m_pendingFrames.schedule().begin(flush.generation))
            continue;
        flushPendingFrames(flush.at, true);
        // Frames may still wait behind a further gap, and they need a flush of their own in case
        // no other frame arrives.
        if (!m_pendingFrames.isEmpty())
            scheduleFlushIfNeeded(flush.at);
    }
}

// Delivers a frame that is next or older at once and holds one that is ahead of the sequence. A
// frame that does not decode to a numbered button edge is dropped without being counted.
void Simulation::receiveFrame(const FrameEvent& frame, Nanoseconds at) {
    Result<ControllerMessage> decoded = ControllerWireCodec::decode(frame.data);
    if (!decoded || !decoded->button || !decoded->state)
        return;
    const std::optional<quint64> sequence = ControllerWireCodec::buttonSequence(*decoded);
    if (!sequence)
        return;

    if (!isButtonSequenceAhead(sequence, m_sequenceTracker)) {
        // Delivery comes first because it moves the tracker on, which may put held frames next in
        // line for the unforced drain that follows.
        deliver(*sequence, *decoded, frame.lane, at);
        flushPendingFrames(at, false);
        m_pendingFrames.cancelIdleFlush();
        return;
    }

    const std::optional<quint64> expected = m_sequenceTracker.nextExpectedButtonSequence;
    switch (m_pendingFrames.hold(*sequence, HeldFrame{*decoded, frame.lane})) {
        case ButtonReorderBuffer<HeldFrame>::HoldOutcome::held: {
            // Counted once per held sequence; the other lane's copy of a frame that already waits
            // ends in alreadyHeld and changes no figure.
            ++m_bufferedFrames;
            MutableSample& sample = m_samples[*sequence];
            sample.buffered = true;
            sample.note = QStringLiteral("Buffered while waiting for sequence ") +
                          (expected ? QString::number(*expected) : QStringLiteral("baseline"));
            break;
        }
        case ButtonReorderBuffer<HeldFrame>::HoldOutcome::alreadyHeld:
            break;
        case ButtonReorderBuffer<HeldFrame>::HoldOutcome::full:
            // Give up the oldest gap now rather than hold more; then the frame is judged again.
            flushPendingFrames(at, true);
            m_pendingFrames.cancelIdleFlush();
            // The nested call either delivers or holds the frame and does its own scheduling,
            // hence the return past the call below.
            receiveFrame(frame, at);
            return;
    }
    scheduleFlushIfNeeded(at);
}

void Simulation::deliver(quint64 sequence, const ControllerMessage& message, Lane lane, Nanoseconds at) {
    // Observed before any early return, so the tracker sees every frame that gets here, duplicates
    // included.
    const ButtonSequenceObservation observation = m_sequenceTracker.observe(message);
    MutableSample& sample = m_samples[sequence];
    if (observation.isStale) {
        ++m_staleFrames;
        // A stale frame is a duplicate only if its sequence was applied before. One that arrives
        // after its gap was given up counts as stale alone, and its sample stays without an
        // injection time.
        if (sample.injectedAt)
            ++m_duplicateMirrorFrames;
        return;
    }
    if (sample.injectedAt) {
        ++m_duplicateMirrorFrames;
        return;
    }
    // The first copy applied settles time and source. For a held frame `at` is the moment of
    // release, so the wait in the buffer is part of its latency.
    sample.injectedAt = at;
    sample.source = laneName(lane);
    if (lane == Lane::tcpMirror) {
        sample.recoveredByMirror = true;
        ++m_recoveredByMirrorFrames;
    }
    if (observation.hasGap) {
        // Replaces an earlier note, such as the one about buffering; the sample's flags still tell
        // that it was held or re-synced.
        sample.note = QStringLiteral("Processed after sequence gap; missed ") +
                      QString::number(observation.missedFrameCount) + QStringLiteral(" frame(s)");
    }
}

// Without forcing, only frames that are next in sequence come out; with it, the buffer may skip a
// gap. Each frame keeps the lane it arrived on, so a held mirror frame still counts as recovered
// by the mirror.
void Simulation::flushPendingFrames(Nanoseconds at, bool allowForcing) {
    const auto process = [&](quint64 sequence, HeldFrame held) {
        deliver(sequence, held.message, held.lane, at);
    };
    if (allowForcing)
        m_pendingFrames.flush(m_sequenceTracker, process);
    else
        m_pendingFrames.drain(m_sequenceTracker, process);
}

void Simulation::scheduleFlushIfNeeded(Nanoseconds at) {
    const std::optional<ButtonReorderFlush> flush = m_pendingFrames.schedule().schedule(at);
    if (!flush)
        return;
    // The generation travels with the event so that processEvents can tell a flush that is still
    // wanted from one that was replaced.
    const FlushEvent event{flush->dueAt, flush->generation, takeOrdinal()};
    m_events.emplace(std::pair(event.at, event.ordinal), event);
}

// Meant for after processEvents: before it, no sample has an injection time. The map is ordered by
// sequence number, so the samples come out in the order they were sent.
TaveloLatencySimulationReport Simulation::report() const {
    TaveloLatencySimulationReport report;
    report.pattern = m_pattern;
    report.mode = m_mode;
    report.assumptions = assumptions();
    for (const auto& [sequence, sample] : m_samples) {
        TaveloLatencySimulationSample out;
        out.sequenceNumber = sequence;
        out.button = sample.button;
        out.state = sample.state;
        out.touchAtMilliseconds = toMilliseconds(sample.touchAt);
        out.observedAtMilliseconds = toMilliseconds(sample.observedAt);
        out.sentAtMilliseconds = toMilliseconds(sample.sentAt);
        if (sample.injectedAt) {
            // Latency runs from the touch, so waiting for a busy phone counts as well. The
            // comparison guards the unsigned subtraction, which would wrap to a huge value if the
            // injection came first.
            out.injectedAtMilliseconds = toMilliseconds(*sample.injectedAt);
            // Subtract in integer nanoseconds and convert once, so equal delays give equal figures.
            out.latencyMilliseconds = *sample.injectedAt > sample.touchAt
                                          ? toMilliseconds(*sample.injectedAt - sample.touchAt)
                                          : 0.0;
        }
        out.source = sample.source;
        out.buffered = sample.buffered;
        out.recoveredByMirror = sample.recoveredByMirror;
        out.heartbeatResync = sample.heartbeatResync;
        out.note = sample.note;
        if (out.heartbeatResync)
            ++report.heartbeatResyncFrames;
        report.samples.push_back(std::move(out));
    }
    // Needs the complete sample list, so it follows the loop.
    report.summary = summary(report.samples);
    report.duplicateMirrorFrames = m_duplicateMirrorFrames;
    report.staleFrames = m_staleFrames;
    report.bufferedFrames = m_bufferedFrames;
    report.recoveredByMirrorFrames = m_recoveredByMirrorFrames;
    report.missedFrames = m_sequenceTracker.totalMissedFrameCount;
    return report;
}

}  // namespace tavelo::TaveloInputLatencySimulator
