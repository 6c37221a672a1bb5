#pragma once

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

#include "protocol/ButtonPressState.h"
#include "protocol/ControllerClientDeviceInfo.h"
#include "protocol/ControllerMessagePayloads.h"
#include "protocol/ControllerMessageType.h"
#include "protocol/ControllerPointerButton.h"
#include "protocol/ControllerPointerEventKind.h"
#include "protocol/GameButton.h"
#include "protocol/KeypadElementInputPart.h"
#include "protocol/VirtualGamepadVocabulary.h"
#include "protocol/coding/Clock.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The one message of the phone link: `type` says what it is and the optional fields carry that type's
// payload. In JSON only "type" and "timestamp" are required; absent fields are left out.
struct ControllerMessage {
    ControllerMessageType type = ControllerMessageType::hello;
    std::optional<GameButton> button;
    std::optional<QUuid> elementID;
    std::optional<KeypadElementInputPart> elementPart;
    std::optional<ButtonPressState> state;
    // Milliseconds since 1970. On "button" and "element_input" a negative value instead packs a sequence
    // number and a press identifier (see ControllerWireCodec).
    qint64 timestamp = 0;
    std::optional<QString> pairingCode;
    std::optional<QString> clientName;
    std::optional<QString> message;
    std::optional<QString> realtimeToken;
    std::optional<QString> authToken;
    std::optional<QString> serverID;
    std::optional<GamepadCustomizationPayload> gamepadCustomization;
    std::optional<std::vector<GamepadProfilePayload>> gamepadProfiles;
    std::optional<QUuid> gamepadProfileID;
    std::optional<QUuid> defaultGamepadProfileID;
    std::optional<ControllerClientDeviceInfo> clientDeviceInfo;
    std::optional<ControllerPointerEventKind> pointerEvent;
    std::optional<ControllerPointerButton> pointerButton;
    // Pointer movement or scroll in points of the phone's surface.
    std::optional<double> deltaX;
    std::optional<double> deltaY;
    std::optional<VirtualGamepadStick> analogStick;
    std::optional<VirtualGamepadTrigger> analogTrigger;
    // Stick position per axis and trigger value, as the phone measured them.
    std::optional<double> analogX;
    std::optional<double> analogY;
    std::optional<double> analogValue;
    // The phone's running number of analog samples.
    std::optional<quint64> analogSequence;

    // Wall-clock milliseconds since 1970, truncated toward zero.
    static qint64 currentTimestampMilliseconds(const Clock& clock);
    // A message of the given type stamped with the current time; every optional field absent.
    static ControllerMessage stamped(ControllerMessageType type, const Clock& clock);

    friend bool operator==(const ControllerMessage&, const ControllerMessage&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::ControllerMessage> {
    // Whole or rejected: a missing or unreadable "type" or "timestamp", or any present field of the wrong
    // kind, fails the message with the key and the problem in the error. A keypad document is read with
    // `documents`; without it a message carrying one fails.
    static ControllerMessage decode(const QJsonValue& value, const JsonPath& path,
                                    const GamepadCustomizationCoding& documents);
    static ControllerMessage decode(const QJsonValue& value, const JsonPath& path) {
        return decode(value, path, GamepadCustomizationCoding());
    }
    // Fails on a non-finite floating-point field.
    static QJsonValue encode(const ControllerMessage& message);
};
