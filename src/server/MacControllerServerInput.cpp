/*
 * Carries input work between the network queue, where the phone's messages are handled, and the
 * main thread, which owns the published status and the event line. InputLink serves the network
 * side: its reports and the phone's setup requests are posted to the main queue, while sends and
 * pairing calls go straight to the session. SessionLink serves the main thread and hands the
 * stale-hold sweep back to the network queue. Work tied to a phone is checked again when it runs,
 * because the connection may have changed while it was queued. Delayed flushes carry a generation
 * number, so a superseded timer can fire harmlessly.
 */
#include <algorithm>

#include "server/MacControllerServer.h"

// The input path inside the server: its reports, the dispatcher's requests, the session's safety nets and
// the screens' event line, with the timers that drive them.

namespace tavelo {

namespace {

// Whole milliseconds from now until monotonic time `dueAt` (ns), rounded up so work never runs early.
std::chrono::milliseconds delayUntil(qint64 dueAt, const Clock& clock) {
    // Both values count nanoseconds on the monotonic clock, so a change of the wall clock cannot
    // shift a deadline.
    const qint64 remaining = dueAt - clock.monotonicNow().count();
    // A deadline that is now or already past gives a zero delay; the rounding below therefore only
    // sees positive values.
    if (remaining <= 0)
        return std::chrono::milliseconds(0);
    // Adding 999,999 before the integer division rounds up: 1,500,000 ns left becomes 2 ms and 1
    // ns becomes 1 ms, while exactly 2,000,000 ns stays 2 ms.
    return std::chrono::milliseconds((remaining + 999'999) / 1'000'000);
}

}  // namespace

// ---- Composition ---------------------------------------------------------------------------------------

void MacControllerServer::onMainQueueForConnection(ConnectionId connection,
                                                   std::function<void(MacControllerServer&)> work) {
    // Two checks guard the work. The run generation is captured now and drops it if the server is
    // stopped before it runs; the connection is compared only on the main thread, where
    // m_connection is set and cleared.
    onMainQueueInThisRun([connection, work = std::move(work)](MacControllerServer& server) {
        // m_connection is 0 while no phone is followed, so without the test for 0 a request made
        // with no connection would match that state and run.
        if (connection != 0 && server.m_connection == connection)
            work(server);
    });
}

void MacControllerServer::applyTestButtonEdge(GameButton button, ButtonPressState state) {
    // Waits for the network queue, so the router has taken the edge by the time this returns, and
    // a press followed by a release keeps its order.
    onNetworkQueueAndWait([button, state](MacControllerServer& server) {
        server.m_session->inputPath().router().applyTestButtonEdge(button, state);
    });
}

void MacControllerServer::sendLocalTestButton(GameButton button, ButtonPressState state) {
    applyTestButtonEdge(button, state);
}

// ---- InputLink: the input path's reports (network queue) -----------------------------------------------

void MacControllerServer::InputLink::postInputDebug(std::optional<QString> text,
                                                    std::optional<std::set<GameButton>> pressed,
                                                    bool immediately) {
    // Text and pressed set are each optional, and an absent set is not the same as an empty one:
    // stop() passes an empty set to show that nothing is held.
    m_server.onMainQueue(
        [text = std::move(text), pressed = std::move(pressed), immediately](MacControllerServer& server) {
            server.m_eventDisplay->queueUpdate(text, pressed, immediately);
        });
}

void MacControllerServer::InputLink::postInputEdge(InputEdgeReport report) {
    // Formatted on the main thread: the input thread only fills the record, after the output went out.
    m_server.onMainQueue([report = std::move(report)](MacControllerServer& server) {
        server.m_eventDisplay->queueUpdate(report.text(), report.pressed.toSet(), false);
    });
}

void MacControllerServer::InputLink::postEdgeCounter(qint64 value, QString text, InputEdgeCounter counter) {
    m_server.onMainQueue([value, text = std::move(text), counter](MacControllerServer& server) {
        server.m_eventDisplay->publishCounterAndEvent(counter, value, text);
    });
}

void MacControllerServer::InputLink::logEvent(QString text) {
    m_server.logEvent(text);
}

void MacControllerServer::InputLink::scheduleButtonReorderFlush(quint64 dueAt, qint64 generation) {
    // A cancelled or replaced flush is recognised by its generation, so the timer needs no handle. The
    // gap is given up by the server's clock, not the timer's: a timer that fires early waits again.
    (void)m_server.m_networkQueue.after(
        delayUntil(qint64(dueAt), m_server.m_clock),
        [server = &m_server, alive = std::weak_ptr<int>(m_server.m_lifetime), dueAt, generation] {
            if (alive.expired())
                return;
            // The timer callback takes the network lock itself, since the sequencer's state is
            // shared with the threads that deliver messages. The lifetime check has to come first,
            // because the lock is a member of the server.
            const std::lock_guard lock(server->m_networkLock);
            const std::optional<ButtonReorderFlush> scheduled =
                server->m_session->inputPath().sequencer().reorderBuffer().schedule().scheduled();
            // Nothing scheduled means the flush was cancelled; another generation means a newer
            // one took its place. For example, a timer armed with generation 4 does nothing once
            // generation 5 is scheduled.
            if (!scheduled || scheduled->generation != generation)
                return;
            if (server->m_clock.monotonicNow().count() < qint64(dueAt)) {
                // Rearms with the same due time and generation, so the new timer still matches the
                // scheduled flush and waits only for what remains.
                server->m_inputLink.scheduleButtonReorderFlush(dueAt, generation);
                return;
            }
            server->m_session->inputPath().sequencer().runReorderFlush(generation);
        });
}

// ---- InputLink: the dispatcher's requests (network queue) ----------------------------------------------

ConnectionId MacControllerServer::InputLink::realtimeConnection() const {
    return m_server.m_session->pairing().realtimeConnection();
}

bool MacControllerServer::InputLink::isPairedConnection(ConnectionId connection) const {
    return m_server.m_session->pairing().isPaired(connection);
}

void MacControllerServer::InputLink::handlePairingMessage(ConnectionId connection,
                                                          const ControllerMessage& message) {
    m_server.m_session->pairing().handlePairingMessage(connection, message);
}

// The time shown is the one handed in, in milliseconds since the epoch, and not the moment the
// main thread gets to it. Activity from a connection the screens no longer follow is dropped, so
// it cannot keep the current session alive.
void MacControllerServer::InputLink::applyClientActivity(ConnectionId connection, qint64 wallMilliseconds) {
    m_server.onMainQueueForConnection(connection, [wallMilliseconds](MacControllerServer& server) {
        server.m_heartbeat->clientHeard();
        server.m_status.publish(&MacServerStatus::Values::lastHeartbeat,
                                OptionalDateTime(QDateTime::fromMSecsSinceEpoch(wallMilliseconds, Qt::UTC)),
                                &MacControllerServer::lastHeartbeatChanged);
    });
}

void MacControllerServer::InputLink::recordHeartbeat(qint64 latencyMilliseconds, ConnectionId connection) {
    m_server.onMainQueueForConnection(connection, [latencyMilliseconds](MacControllerServer& server) {
        server.m_status.publish(&MacServerStatus::Values::estimatedLatencyMS,
                                OptionalMilliseconds(latencyMilliseconds),
                                &MacControllerServer::estimatedLatencyMSChanged);
    });
}

void MacControllerServer::InputLink::send(const ControllerMessage& message, ConnectionId connection) {
    m_server.m_session->transport().send(connection, message);
}

void MacControllerServer::InputLink::sendGamepadCustomization() {
    m_server.m_session->sendGamepadCustomization(m_server.m_session->state()->gamepadCustomization);
}

void MacControllerServer::InputLink::sendGamepadProfiles() {
    m_server.m_session->sendGamepadProfiles();
}

void MacControllerServer::InputLink::applyLayoutFromIPhone(std::optional<QUuid> profileID,
                                                           GamepadCustomizationPayload layout) {
    // The paired connection is read here on the network queue and compared with the followed one
    // on the main thread, so a layout from a phone that has since been replaced is not applied.
    m_server.onMainQueueForConnection(m_server.m_session->pairing().pairedConnection(),
                                      [profileID, layout = std::move(layout)](MacControllerServer& server) {
                                          server.applyLayoutFromIPhone(profileID, layout.document());
                                      });
}

void MacControllerServer::InputLink::selectGamepadProfile(QUuid profileID) {
    m_server.forwardProfileRequestFromIPhone([profileID](MacControllerServer& server) {
        server.selectGamepadProfile(profileID, QStringLiteral("iphone"));
    });
}

void MacControllerServer::InputLink::setDefaultGamepadProfile(QUuid profileID) {
    m_server.forwardProfileRequestFromIPhone([profileID](MacControllerServer& server) {
        server.setDefaultGamepadProfile(profileID, QStringLiteral("iphone"));
    });
}

void MacControllerServer::InputLink::launchAttachedApplication(std::optional<QUuid> profileID) {
    m_server.forwardProfileRequestFromIPhone([profileID](MacControllerServer& server) {
        server.launchAttachedApplication(profileID, QStringLiteral("iphone"));
    });
}

// ---- The phone's layout and setup requests (main thread) -----------------------------------------------

void MacControllerServer::forwardProfileRequestFromIPhone(
    std::function<void(MacControllerServer&)> operation) {
    // Shared by the select, default and launch requests, which gives them the same guard as a
    // layout: the phone paired when the request arrived must still be the one followed when it
    // runs.
    onMainQueueForConnection(m_session->pairing().pairedConnection(), std::move(operation));
}

void MacControllerServer::applyLayoutFromIPhone(const std::optional<QUuid>& profileID,
                                                const GamepadCustomization& document) {
    // A setup the phone names that is not here is ignored: the layout still goes to the active one.
    if (profileID && *profileID != m_model.state().activeGamepadProfileID &&
        m_model.state().profile(*profileID)) {
        // Selecting must come before the update below, which takes no setup ID and so acts on the
        // active one. With A active and a layout naming B, B is selected first and then receives
        // the layout; a layout naming A skips the selection.
        selectGamepadProfile(*profileID, QStringLiteral("iphone"));
    }
    updateGamepadCustomization(document);
    m_status.publish(&MacServerStatus::Values::lastReceivedEvent,
                     QStringLiteral("Updated keypad layout from iPhone"),
                     &MacControllerServer::lastReceivedEventChanged);
    publishRuntimeStatus(false);
}

// ---- SessionLink (main thread) -------------------------------------------------------------------------

void MacControllerServer::SessionLink::releaseAll(const QString& reason) {
    m_server.releaseAll(reason);
}

void MacControllerServer::SessionLink::setStatusText(const QString& text) {
    m_server.m_status.publish(&MacServerStatus::Values::statusText, text,
                              &MacControllerServer::statusTextChanged);
    m_server.publishRuntimeStatus(false);
}

void MacControllerServer::SessionLink::logEvent(QString text) {
    m_server.logEvent(text);
}

void MacControllerServer::SessionLink::scheduleStaleHoldSweep() {
    // Queued without waiting, so the main thread is not held up. Whether a phone is paired is
    // asked when the sweep runs, because pairing may change in between.
    m_server.onNetworkQueue([](MacControllerServer& server) {
        server.m_session->inputPath().sequencer().releaseStaleHolds(server.m_session->hasPairedPhone());
    });
}

void MacControllerServer::SessionLink::refreshAccessibilityTrust() {
    m_server.refreshAccessibilityTrust();
}

void MacControllerServer::SessionLink::publishLastReceivedEvent(const QString& text) {
    m_server.m_status.publish(&MacServerStatus::Values::lastReceivedEvent, text,
                              &MacControllerServer::lastReceivedEventChanged);
}

void MacControllerServer::SessionLink::publishPressedButtons(const std::set<GameButton>& buttons) {
    m_server.m_status.publish(&MacServerStatus::Values::pressedButtons, buttons,
                              &MacControllerServer::pressedButtonsChanged);
}

// The value is the new total and replaces the shown one; it is not added to it. Adopting a new
// connection sets all three counters back to zero.
void MacControllerServer::SessionLink::publishCounter(InputEdgeCounter counter, qint64 value) {
    switch (counter) {
        case InputEdgeCounter::missedButtonFrames:
            m_server.m_status.publish(&MacServerStatus::Values::missedButtonFrames, value,
                                      &MacControllerServer::missedButtonFramesChanged);
            return;
        case InputEdgeCounter::ignoredButtonEdges:
            m_server.m_status.publish(&MacServerStatus::Values::ignoredButtonEdges, value,
                                      &MacControllerServer::ignoredButtonEdgesChanged);
            return;
        case InputEdgeCounter::recoveredButtonEdges:
            m_server.m_status.publish(&MacServerStatus::Values::recoveredButtonEdges, value,
                                      &MacControllerServer::recoveredButtonEdgesChanged);
            return;
    }
}

void MacControllerServer::SessionLink::publishRuntimeStatus() {
    m_server.publishRuntimeStatus(false);
}

void MacControllerServer::SessionLink::scheduleFlush(qint64 dueAt, qint64 generation) {
    // A replaced flush is recognised by its generation; the server as context drops it with the server.
    QTimer::singleShot(
        delayUntil(dueAt, m_server.m_clock), Qt::PreciseTimer, &m_server,
        [server = &m_server, generation] { server->m_eventDisplay->runScheduledFlush(generation); });
}

}  // namespace tavelo
