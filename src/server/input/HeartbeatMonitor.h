#pragma once

#include <QString>
#include <optional>

#include "protocol/coding/Clock.h"

namespace tavelo {

// The main-thread safety nets, run from the 0.25 s heartbeat tick while the server runs: for a paired
// session the heartbeat timeout (everything released after 1.5 s of silence, the connection kept) and the
// stale-hold sweep request; paired or not, the Accessibility re-check every 2 s, so access granted while
// the helper runs shows within about 2.25 s. Durations use the monotonic clock, so a wall-clock step
// neither releases nor keeps held input.
class HeartbeatMonitor {
public:
    static constexpr qint64 tickIntervalNanoseconds = 250'000'000;
    static constexpr qint64 timeoutNanoseconds = 1'500'000'000;
    static constexpr qint64 accessibilityRefreshNanoseconds = 2'000'000'000;

    class Delegate {
    public:
        virtual ~Delegate() = default;
        // Synchronous on the network queue, so the key-ups are out before the status changes.
        virtual void releaseAll(const QString& reason) = 0;
        virtual void setStatusText(const QString& text) = 0;
        virtual void logEvent(QString text) = 0;
        // InputSequencer::releaseStaleHolds on the network queue, asynchronously.
        virtual void scheduleStaleHoldSweep() = 0;
        virtual void refreshAccessibilityTrust() = 0;
    };

    HeartbeatMonitor(const Clock& clock, Delegate& delegate);

    // A phone completed pairing: watched from now on.
    void clientConnected();
    // The paired phone was heard (the activity note); ends a timeout.
    void clientHeard();
    // The session ended: everything is released; after a plain disconnect the status line shows the
    // listener again, after a failure the caller's own status line stays.
    void clientDisconnected(const QString& reason, bool isRunning, quint16 port);

    // The server stopped or followed a new connection: nothing is watched and nothing is released.
    void sessionEnded();

    void tick();

    bool heartbeatTimedOut() const { return m_timedOut; }
    bool isClientConnected() const { return m_lastHeard.has_value(); }

private:
    const Clock& m_clock;
    Delegate& m_delegate;
    std::optional<qint64> m_lastHeard;  // monotonic ns; set while a client is connected
    std::optional<qint64> m_lastAccessibilityRefresh;
    bool m_timedOut = false;
};

}  // namespace tavelo
