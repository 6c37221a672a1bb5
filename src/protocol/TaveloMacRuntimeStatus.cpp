/*
 * Converts the helper's runtime status to and from one flat JSON object. Decode and encode walk
 * the same fields in the same order through one shared set of key names. For each field, a
 * required read pairs with an unconditional write and an optional read with a conditional one.
 * That pairing is what lets a written record be read back, so a new field needs a key, a read and
 * a write of matching kind.
 */
#include "protocol/TaveloMacRuntimeStatus.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {
// These spellings are the record's format: changing one makes records written under the old name
// fail to decode if the field is required, or lose the value if it is optional.
constexpr QLatin1StringView kUpdatedAt("updatedAt"), kStatusText("statusText"), kIsRunning("isRunning"),
    kIsClientConnected("isClientConnected"), kLocalURLs("localURLs"), kPairingCode("pairingCode"),
    kIsPairingPending("isPairingPending"), kPendingPairingClientName("pendingPairingClientName"),
    kClientName("clientName"), kLastHeartbeatMilliseconds("lastHeartbeatMilliseconds"),
    kLastReceivedEvent("lastReceivedEvent"), kEstimatedLatencyMS("estimatedLatencyMS"),
    kPressedButtons("pressedButtons"), kMissedButtonFrames("missedButtonFrames"),
    kIgnoredButtonEdges("ignoredButtonEdges"), kRecoveredButtonEdges("recoveredButtonEdges"),
    kAccessibilityTrusted("accessibilityTrusted"), kPort("port"),
    kActiveGamepadProfileID("activeGamepadProfileID"), kDefaultGamepadProfileID("defaultGamepadProfileID"),
    kClientDeviceInfo("clientDeviceInfo"), kVirtualGamepadActive("virtualGamepadActive"),
    kVirtualGamepadAvailable("virtualGamepadAvailable"), kVirtualGamepadLastError("virtualGamepadLastError"),
    kVirtualGamepadPressedButtons("virtualGamepadPressedButtons"),
    kVirtualGamepadLeftStickX("virtualGamepadLeftStickX"),
    kVirtualGamepadLeftStickY("virtualGamepadLeftStickY"),
    kVirtualGamepadRightStickX("virtualGamepadRightStickX"),
    kVirtualGamepadRightStickY("virtualGamepadRightStickY"),
    kVirtualGamepadLeftTrigger("virtualGamepadLeftTrigger"),
    kVirtualGamepadRightTrigger("virtualGamepadRightTrigger");
}  // namespace

TaveloMacRuntimeStatus JsonCodec<TaveloMacRuntimeStatus>::decode(const QJsonValue& value,
                                                                 const JsonPath& path) {
    // Every field is read through this one reader, which also holds the path of the record within
    // the surrounding JSON.
    const ObjectReader reader(value, path);
    TaveloMacRuntimeStatus s;
    s.updatedAt = reader.required<qint64>(kUpdatedAt);
    s.statusText = reader.required<QString>(kStatusText);
    s.isRunning = reader.required<bool>(kIsRunning);
    s.isClientConnected = reader.required<bool>(kIsClientConnected);
    s.localURLs = reader.required<std::vector<QString>>(kLocalURLs);
    s.pairingCode = reader.required<QString>(kPairingCode);
    s.isPairingPending = reader.required<bool>(kIsPairingPending);
    // Absent means that there is no name to report, which stays distinct from an empty string.
    s.pendingPairingClientName = reader.optional<QString>(kPendingPairingClientName);
    s.clientName = reader.required<QString>(kClientName);
    // Stays nullopt when the key is missing, so "no heartbeat" is not confused with the time 0.
    s.lastHeartbeatMilliseconds = reader.optional<qint64>(kLastHeartbeatMilliseconds);
    s.lastReceivedEvent = reader.required<QString>(kLastReceivedEvent);
    s.estimatedLatencyMS = reader.optional<qint64>(kEstimatedLatencyMS);
    // An empty list is a valid value here, but the key itself has to be there; a record with no
    // button held carries [].
    s.pressedButtons = reader.required<std::vector<GameButton>>(kPressedButtons);
    // The three counters are required even at zero, so a reader can tell "none counted" from a
    // record that lacks them.
    s.missedButtonFrames = reader.required<qint64>(kMissedButtonFrames);
    s.ignoredButtonEdges = reader.required<qint64>(kIgnoredButtonEdges);
    s.recoveredButtonEdges = reader.required<qint64>(kRecoveredButtonEdges);
    s.accessibilityTrusted = reader.required<bool>(kAccessibilityTrusted);
    // Read as a 16-bit number, so the field can hold 0 to 65535; 0 is also the struct's default.
    s.port = reader.required<quint16>(kPort);
    s.activeGamepadProfileID = reader.required<QUuid>(kActiveGamepadProfileID);
    s.defaultGamepadProfileID = reader.required<QUuid>(kDefaultGamepadProfileID);
    // The nested object is read by the codec of its own type, so its format is decided there and
    // not here.
    s.clientDeviceInfo = reader.optional<ControllerClientDeviceInfo>(kClientDeviceInfo);
    s.virtualGamepadActive = reader.optional<bool>(kVirtualGamepadActive);
    s.virtualGamepadAvailable = reader.optional<bool>(kVirtualGamepadAvailable);
    s.virtualGamepadLastError = reader.optional<QString>(kVirtualGamepadLastError);
    // Three states survive the round trip: no key gives nullopt, [] gives an empty list, and
    // otherwise the pressed buttons are listed. This differs from pressedButtons, where the key
    // must be present.
    s.virtualGamepadPressedButtons =
        reader.optional<std::vector<VirtualGamepadButton>>(kVirtualGamepadPressedButtons);
    // Each axis and trigger is optional on its own, so a record with only the left X value still
    // decodes and leaves the other five at nullopt. The numbers are taken as read, with no
    // clamping to the stick or trigger range in this function.
    s.virtualGamepadLeftStickX = reader.optional<double>(kVirtualGamepadLeftStickX);
    s.virtualGamepadLeftStickY = reader.optional<double>(kVirtualGamepadLeftStickY);
    s.virtualGamepadRightStickX = reader.optional<double>(kVirtualGamepadRightStickX);
    s.virtualGamepadRightStickY = reader.optional<double>(kVirtualGamepadRightStickY);
    s.virtualGamepadLeftTrigger = reader.optional<double>(kVirtualGamepadLeftTrigger);
    s.virtualGamepadRightTrigger = reader.optional<double>(kVirtualGamepadRightTrigger);
    return s;
}

// Writes fields through set even when they hold defaults, because decode requires their keys; a
// default status therefore still yields port 0 and empty lists. Fields through setOptional leave
// no key when they are nullopt. Swapping set for setOptional, or the reverse, has to be matched in
// decode.
QJsonValue JsonCodec<TaveloMacRuntimeStatus>::encode(const TaveloMacRuntimeStatus& s) {
    ObjectWriter writer;
    writer.set(kUpdatedAt, s.updatedAt)
        .set(kStatusText, s.statusText)
        .set(kIsRunning, s.isRunning)
        .set(kIsClientConnected, s.isClientConnected)
        .set(kLocalURLs, s.localURLs)
        .set(kPairingCode, s.pairingCode)
        .set(kIsPairingPending, s.isPairingPending)
        .setOptional(kPendingPairingClientName, s.pendingPairingClientName)
        .set(kClientName, s.clientName)
        .setOptional(kLastHeartbeatMilliseconds, s.lastHeartbeatMilliseconds)
        .set(kLastReceivedEvent, s.lastReceivedEvent)
        .setOptional(kEstimatedLatencyMS, s.estimatedLatencyMS)
        .set(kPressedButtons, s.pressedButtons)
        .set(kMissedButtonFrames, s.missedButtonFrames)
        .set(kIgnoredButtonEdges, s.ignoredButtonEdges)
        .set(kRecoveredButtonEdges, s.recoveredButtonEdges)
        .set(kAccessibilityTrusted, s.accessibilityTrusted)
        .set(kPort, s.port)
        .set(kActiveGamepadProfileID, s.activeGamepadProfileID)
        .set(kDefaultGamepadProfileID, s.defaultGamepadProfileID)
        .setOptional(kClientDeviceInfo, s.clientDeviceInfo)
        .setOptional(kVirtualGamepadActive, s.virtualGamepadActive)
        .setOptional(kVirtualGamepadAvailable, s.virtualGamepadAvailable)
        .setOptional(kVirtualGamepadLastError, s.virtualGamepadLastError)
        .setOptional(kVirtualGamepadPressedButtons, s.virtualGamepadPressedButtons)
        .setOptional(kVirtualGamepadLeftStickX, s.virtualGamepadLeftStickX)
        .setOptional(kVirtualGamepadLeftStickY, s.virtualGamepadLeftStickY)
        .setOptional(kVirtualGamepadRightStickX, s.virtualGamepadRightStickX)
        .setOptional(kVirtualGamepadRightStickY, s.virtualGamepadRightStickY)
        .setOptional(kVirtualGamepadLeftTrigger, s.virtualGamepadLeftTrigger)
        .setOptional(kVirtualGamepadRightTrigger, s.virtualGamepadRightTrigger);
    // Hands over the finished object, so this comes after the last field has been set.
    return writer.take();
}
