#include "server/input/HeartbeatMonitor.h"

#include "server/input/InputSequencer.h"

namespace tavelo {

// A phone that goes silent is a heartbeat timeout: everything released at once, the connection kept and the
// status saying so. The stale-hold sweep is for a phone that still talks but lost one release; were its age
// the shorter, a silent phone's keys would go one by one as stale holds before the timeout was noticed.
static_assert(HeartbeatMonitor::timeoutNanoseconds < qint64(InputSequencer::staleHoldNanoseconds),
              "a silent phone must time out before its held keys count as stale");

HeartbeatMonitor::HeartbeatMonitor(const Clock& clock, Delegate& delegate)
    : m_clock(clock), m_delegate(delegate) {}

void HeartbeatMonitor::clientConnected() {
    m_lastHeard = m_clock.monotonicNow().count();
    m_timedOut = false;
}

void HeartbeatMonitor::clientHeard() {
    m_lastHeard = m_clock.monotonicNow().count();
    if (!m_timedOut)
        return;
    m_timedOut = false;
    m_delegate.setStatusText(QStringLiteral("Client connected"));
    m_delegate.logEvent(QStringLiteral("heartbeat_resumed"));
}

void HeartbeatMonitor::clientDisconnected(const QString& reason, bool isRunning, quint16 port) {
    m_delegate.releaseAll(reason);
    m_lastHeard.reset();
    m_timedOut = false;
    if (reason == QLatin1String("Client disconnected"))
        m_delegate.setStatusText(isRunning ? QStringLiteral("Listening on port ") + QString::number(port)
                                           : QStringLiteral("Stopped"));
    m_delegate.logEvent(QStringLiteral("client disconnected reason=") + reason);
}

void HeartbeatMonitor::sessionEnded() {
    m_lastHeard.reset();
    m_timedOut = false;
}

void HeartbeatMonitor::tick() {
    const qint64 now = m_clock.monotonicNow().count();
    if (m_lastHeard && !m_timedOut && now - *m_lastHeard > timeoutNanoseconds) {
        m_timedOut = true;
        m_delegate.releaseAll(QStringLiteral("Heartbeat timeout - released all keys"));
        m_delegate.setStatusText(QStringLiteral("Waiting for iPhone heartbeat"));
        m_delegate.logEvent(QStringLiteral("heartbeat_timeout released_keys connection_kept"));
    }
    // Without a phone the sweep finds nothing to release, so an idle server's tick only re-checks access.
    if (m_lastHeard)
        m_delegate.scheduleStaleHoldSweep();
    if (!m_lastAccessibilityRefresh || now - *m_lastAccessibilityRefresh > accessibilityRefreshNanoseconds) {
        m_lastAccessibilityRefresh = now;
        m_delegate.refreshAccessibilityTrust();
    }
}

}  // namespace tavelo
