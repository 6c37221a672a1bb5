/*
 * Sorts decoded phone messages by connection, pairing state and type, and passes each to the input
 * path, the server target or the log. A WebSocket message must come from the realtime connection;
 * pairing and error messages are then handled at once, and the others go on only if the phone is
 * paired. A datagram message arrives with its paired connection already named and goes through the
 * shared lane routing alone. Both entry points share one activity timestamp, so traffic on either
 * lane counts towards the same 100 ms interval.
 */
#include "server/input/ControllerMessageDispatcher.h"

#include "protocol/coding/PeerText.h"
#include "server/input/ControllerMessageDispatchTarget.h"
#include "server/input/InputPath.h"
#include "server/input/InputPathDelegate.h"
#include "server/input/PointerAnalogHandler.h"

namespace tavelo {

namespace {

// These texts go along with button and element input and end the release-all reason, which keeps
// the two lanes apart there.
const QString kSource = QStringLiteral("iPhone");
const QString kDatagramSource = QStringLiteral("iPhone UDP");

// Being listed here has two effects on both lanes: the activity note is rate-limited, and it is
// made after routing instead of before.
bool isThrottledActivity(ControllerMessageType type) {
    return type == ControllerMessageType::button || type == ControllerMessageType::elementInput ||
           type == ControllerMessageType::pointer;
}

// Decides only which messages from an unpaired phone leave a log line. Analog input counts here,
// though its activity note is forced.
bool isInput(ControllerMessageType type) {
    return isThrottledActivity(type) || type == ControllerMessageType::gamepadAnalog;
}

}  // namespace

ControllerMessageDispatcher::ControllerMessageDispatcher(ControllerMessageDispatchTarget& target,
                                                         InputPath& input, const Clock& clock,
                                                         InputPathDelegate& delegate)
    : m_target(target), m_input(input), m_clock(clock), m_delegate(delegate) {}

void ControllerMessageDispatcher::handleMessage(const ControllerMessage& message, ConnectionId connection) {
    const ConnectionId realtime = m_target.realtimeConnection();
    // The test for 0 stands on its own because a connection argument of 0 would otherwise equal
    // "none adopted" and pass.
    if (realtime == 0 || connection != realtime)
        return;

    // These types are handled ahead of the pairing gate, since a phone that is not yet paired has
    // to be able to ask for pairing and report errors.
    switch (message.type) {
        case ControllerMessageType::hello:
        case ControllerMessageType::pairingRequest:
            // The pairing state is read before the pairing decision below can change it, so a
            // first hello is not noted as activity here.
            if (m_target.isPairedConnection(connection))
                markClientActivity(connection, true);
            m_target.handlePairingMessage(connection, message);
            return;
        case ControllerMessageType::error: {
            if (m_target.isPairedConnection(connection))
                markClientActivity(connection, true);
            // The phone's own words reach the screens and the log: keep them to one short line.
            const QString text = message.message ? PeerText::sanitizedMessage(*message.message) : QString();
            // A missing message and one that is empty after sanitising both show as "Client
            // error".
            m_delegate.postInputDebug(text.isEmpty() ? QStringLiteral("Client error") : text, std::nullopt,
                                      true);
            return;
        }
        default:
            break;
    }

    // Past this point an unpaired phone neither counts as active nor reaches a handler.
    if (!m_target.isPairedConnection(connection)) {
        handleUnpaired(message);
        return;
    }
    // Input is noted after its output, so the note's hand-over to the screens never delays a key; every
    // other message is noted first.
    const bool throttled = isThrottledActivity(message.type);
    if (!throttled)
        markClientActivity(connection, true);
    handlePaired(message, connection);
    if (throttled)
        markClientActivity(connection, false);
}

// No reply is sent; types other than input are dropped without a log line.
void ControllerMessageDispatcher::handleUnpaired(const ControllerMessage& message) {
    if (isInput(message.type))
        m_delegate.logEvent(QStringLiteral("ignored_unpaired_message type=") + rawValue(message.type));
}

void ControllerMessageDispatcher::handlePaired(const ControllerMessage& message, ConnectionId connection) {
    // The shared types are taken first, so the switch below acts only on what is left for the
    // WebSocket lane.
    if (routeLaneMessage(message, kSource, connection))
        return;
    switch (message.type) {
        case ControllerMessageType::pong:
            recordLatency(message, connection);
            return;
        case ControllerMessageType::ping: {
            ControllerMessage pong;
            pong.type = ControllerMessageType::pong;
            // The timestamp goes back unchanged, so the sender can compare it with its own clock.
            pong.timestamp = message.timestamp;
            m_target.send(pong, connection);
            return;
        }
        case ControllerMessageType::gamepadCustomization:
            // Without a layout the message is a request for the current one; with a layout it is
            // an update to apply.
            if (!message.gamepadCustomization) {
                m_target.sendGamepadCustomization();
                return;
            }
            m_target.applyLayoutFromIPhone(message.gamepadProfileID, *message.gamepadCustomization);
            // The layout is applied asynchronously, so this line records the hand-over and can
            // appear before the change is in place. A missing profile is logged as "active".
            m_delegate.logEvent(QStringLiteral("gamepad_customization_updated source=iphone profile=") +
                                (message.gamepadProfileID
                                     ? message.gamepadProfileID->toString(QUuid::WithoutBraces).toUpper()
                                     : QStringLiteral("active")));
            return;
        case ControllerMessageType::gamepadProfiles:
            m_target.sendGamepadProfiles();
            return;
        case ControllerMessageType::gamepadProfileSelection:
            // A selection without a profile is ignored and gets no reply.
            if (message.gamepadProfileID)
                m_target.selectGamepadProfile(*message.gamepadProfileID);
            return;
        case ControllerMessageType::gamepadDefaultProfile:
            // The dedicated field wins when both are set; the general profile field is the
            // fallback, and with neither nothing happens.
            if (const std::optional<QUuid> id = message.defaultGamepadProfileID
                                                    ? message.defaultGamepadProfileID
                                                    : message.gamepadProfileID)
                m_target.setDefaultGamepadProfile(*id);
            return;
        case ControllerMessageType::launchProfileTarget:
            m_target.launchAttachedApplication(message.gamepadProfileID);
            return;
        // Nothing is left to do for these: the lane types were routed above, hello, pairing
        // requests and errors were handled before the gate, and the two pairing answers are
        // ignored. With no default, a compiler that checks enum switches can point out a type not
        // listed.
        case ControllerMessageType::button:
        case ControllerMessageType::elementInput:
        case ControllerMessageType::pointer:
        case ControllerMessageType::gamepadAnalog:
        case ControllerMessageType::releaseAll:
        case ControllerMessageType::heartbeat:
        case ControllerMessageType::hello:
        case ControllerMessageType::pairingRequest:
        case ControllerMessageType::pairingChallenge:
        case ControllerMessageType::pairingAccepted:
        case ControllerMessageType::error:
            return;
    }
}

void ControllerMessageDispatcher::handleDatagramMessage(const ControllerMessage& message,
                                                        ConnectionId pairedConnection) {
    // 0 means no phone is paired, so the message is dropped before it can count as activity.
    if (pairedConnection == 0)
        return;
    const bool throttled = isThrottledActivity(message.type);
    if (!throttled)
        markClientActivity(pairedConnection, true);
    // Nothing else is taken from the datagram lane, and nothing is ever sent back on it.
    routeLaneMessage(message, kDatagramSource, pairedConnection);
    if (throttled)
        markClientActivity(pairedConnection, false);
}

// A false result means nothing was done with the message. The WebSocket lane then tries its own
// types, while the datagram lane ignores the result.
bool ControllerMessageDispatcher::routeLaneMessage(const ControllerMessage& message, const QString& source,
                                                   ConnectionId connection) {
    switch (message.type) {
        case ControllerMessageType::button:
            m_input.handleButtonMessage(message, source);
            return true;
        case ControllerMessageType::elementInput:
            m_input.handleElementInputMessage(message, source);
            return true;
        case ControllerMessageType::pointer:
            m_input.handlePointerMessage(message);
            return true;
        case ControllerMessageType::gamepadAnalog:
            m_input.handleGamepadAnalogMessage(message);
            return true;
        case ControllerMessageType::releaseAll:
            m_input.releaseAll(QStringLiteral("release_all from ") + source);
            return true;
        case ControllerMessageType::heartbeat:
            recordLatency(message, connection);
            return true;
        default:
            return false;
    }
}

// When no latency can be worked out from the timestamp, nothing is recorded and the last estimate
// is not touched from here.
void ControllerMessageDispatcher::recordLatency(const ControllerMessage& message, ConnectionId connection) {
    if (const std::optional<qint64> latency =
            PointerAnalogHandler::latencyMilliseconds(message.timestamp, m_clock))
        m_target.recordHeartbeat(*latency, connection);
}

// The first note passes because no earlier time is stored. After a note at 0 ms, an unforced one
// at 60 ms is skipped and one at 100 ms passes, since the gap is no longer below the limit.
void ControllerMessageDispatcher::markClientActivity(ConnectionId connection, bool force) {
    const qint64 now = m_clock.monotonicNow().count();
    if (!force && m_lastClientActivityPublish &&
        now - *m_lastClientActivityPublish < activityIntervalNanoseconds)
        return;
    // Forced notes restart the interval too: one at 60 ms holds unforced notes back until 160 ms.
    m_lastClientActivityPublish = now;
    // The spacing above uses monotonic time, while the target is given wall time.
    m_target.applyClientActivity(connection, m_clock.millisecondsSince1970());
}

}  // namespace tavelo
