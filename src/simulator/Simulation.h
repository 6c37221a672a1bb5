#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "protocol/ButtonPressState.h"
#include "protocol/ButtonReorderBuffer.h"
#include "protocol/ButtonSequenceTracker.h"
#include "protocol/ControllerMessage.h"
#include "protocol/GameButton.h"
#include "simulator/TaveloLatencySimulationMode.h"
#include "simulator/TaveloLatencySimulationPattern.h"
#include "simulator/TaveloLatencySimulationReport.h"

namespace tavelo::TaveloInputLatencySimulator {

// Nanoseconds from the start of a pattern. Integer time keeps every report exactly reproducible; it
// becomes milliseconds only when a report is written.
using Nanoseconds = quint64;

inline constexpr Nanoseconds nanosecondsPerMillisecond = 1'000'000;

// The model's constants. The assumptions table of every report is derived from these.
inline constexpr Nanoseconds inputHandlerDelay = 120'000;
inline constexpr Nanoseconds optimizedAsyncHapticDelay = 600'000;
inline constexpr Nanoseconds optimizedNetworkEnqueueDelay = 90'000;
inline constexpr Nanoseconds legacySynchronousSendDelay = 1'800'000;
inline constexpr Nanoseconds legacyHapticAndStatusDelay = 5'200'000;
inline constexpr Nanoseconds udpLatency = 1'200'000;
inline constexpr Nanoseconds tcpLatency = 3'200'000;
inline constexpr Nanoseconds reliableMirrorDelay = 500'000;
inline constexpr Nanoseconds buttonReorderDelay = ButtonReorderFlushSchedule::flushDelayNanoseconds;
inline constexpr Nanoseconds heldDirectionHeartbeatResync = 1'600'000'000;

// One run of the discrete-event model: the phone numbers and times the pattern's edges and encodes each
// as a compact button frame; every frame travels on the UDP lane (with the pattern's losses) and again on
// the TCP mirror; the Mac side decodes, sequences, reorders and applies them with the same codec, tracker
// and reorder rules the server uses. Used once: `run` calls the stages in order.
class Simulation {
public:
    enum class Lane { udp, tcpMirror };

    struct InputEdge {
        Nanoseconds at = 0;
        GameButton button = GameButton::up;
        ButtonPressState state = ButtonPressState::down;
        std::optional<quint64> pressIdentifier;
    };

    struct ClientInputEvent {
        InputEdge input;
        Nanoseconds touchAt = 0;
        bool heartbeatResync = false;
    };

    struct ClientEdge {
        InputEdge input;
        quint64 sequenceNumber = 0;
        Nanoseconds observedAt = 0;
        Nanoseconds sentAt = 0;
        QByteArray data;  // the compact button frame
    };

    struct FrameEvent {
        Nanoseconds at = 0;  // arrival at the Mac
        quint64 sequenceNumber = 0;
        Lane lane = Lane::udp;
        QByteArray data;
        qint64 ordinal = 0;
    };

    struct FlushEvent {
        Nanoseconds at = 0;
        qint64 generation = 0;
        qint64 ordinal = 0;
    };

    using ScheduledEvent = std::variant<FrameEvent, FlushEvent>;
    // Events ordered by time, equal times by the order in which they were scheduled.
    using EventQueue = std::map<std::pair<Nanoseconds, qint64>, ScheduledEvent>;

    struct MutableSample {
        quint64 sequenceNumber = 0;
        GameButton button = GameButton::up;
        ButtonPressState state = ButtonPressState::down;
        Nanoseconds touchAt = 0;
        Nanoseconds observedAt = 0;
        Nanoseconds sentAt = 0;
        std::optional<Nanoseconds> injectedAt;
        std::optional<QString> source;
        bool buffered = false;
        bool recoveredByMirror = false;
        bool heartbeatResync = false;
        std::optional<QString> note;
    };

    Simulation(TaveloLatencySimulationPattern pattern, TaveloLatencySimulationMode mode);

    static QString laneName(Lane lane);

    // The pattern's scripted edges, in order.
    std::vector<InputEdge> inputEdges() const;
    // The edges as the phone sends them, with heartbeat re-syncs of held presses where the pattern has them.
    std::vector<ClientInputEvent> clientInputEvents() const;
    // Numbers, times and encodes the events; creates one sample per event.
    std::vector<ClientEdge> makeClientEdges(const std::vector<ClientInputEvent>& events);
    // Puts every frame on its lanes.
    void scheduleFrames(const std::vector<ClientEdge>& edges);
    // Runs the Mac side until no event is left.
    void processEvents();
    // The report of what happened so far.
    TaveloLatencySimulationReport report() const;

    // The pending events, so a test can take a frame off a lane before `processEvents`.
    EventQueue& events() { return m_events; }
    const std::map<quint64, MutableSample>& samples() const { return m_samples; }

private:
    struct HeldFrame {
        ControllerMessage message;
        Lane lane = Lane::udp;
    };

    qint64 takeOrdinal() { return m_nextOrdinal++; }
    void receiveFrame(const FrameEvent& frame, Nanoseconds at);
    void deliver(quint64 sequence, const ControllerMessage& message, Lane lane, Nanoseconds at);
    void flushPendingFrames(Nanoseconds at, bool allowForcing);
    void scheduleFlushIfNeeded(Nanoseconds at);

    TaveloLatencySimulationPattern m_pattern;
    TaveloLatencySimulationMode m_mode;
    std::map<quint64, MutableSample> m_samples;
    ButtonReorderBuffer<HeldFrame> m_pendingFrames;
    ButtonSequenceTracker m_sequenceTracker = ButtonSequenceTracker::fresh();
    EventQueue m_events;
    qint64 m_nextOrdinal = 0;
    qint64 m_duplicateMirrorFrames = 0;
    qint64 m_staleFrames = 0;
    qint64 m_bufferedFrames = 0;
    qint64 m_recoveredByMirrorFrames = 0;
};

}  // namespace tavelo::TaveloInputLatencySimulator
