#pragma once

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

#include "protocol/ControllerClientDeviceInfo.h"
#include "protocol/GameButton.h"
#include "protocol/VirtualGamepadVocabulary.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The record the helper rewrites after every command and change of state, for the command-line tool to
// read. Non-optional fields are always written and required when read; optional ones are written only
// when present, so a reader also accepts a record without the virtual-gamepad fields.
struct TaveloMacRuntimeStatus {
    qint64 updatedAt = 0;  // milliseconds since 1970
    QString statusText;
    bool isRunning = false;
    bool isClientConnected = false;
    std::vector<QString> localURLs;  // ws:// addresses
    QString pairingCode;
    bool isPairingPending = false;
    std::optional<QString> pendingPairingClientName;
    QString clientName;
    std::optional<qint64> lastHeartbeatMilliseconds;  // milliseconds since 1970
    QString lastReceivedEvent;
    std::optional<qint64> estimatedLatencyMS;
    std::vector<GameButton> pressedButtons;  // in button order; written as [] when none
    qint64 missedButtonFrames = 0;
    qint64 ignoredButtonEdges = 0;
    qint64 recoveredButtonEdges = 0;
    bool accessibilityTrusted = false;
    quint16 port = 0;
    QUuid activeGamepadProfileID;
    QUuid defaultGamepadProfileID;
    std::optional<ControllerClientDeviceInfo> clientDeviceInfo;
    std::optional<bool> virtualGamepadActive;
    std::optional<bool> virtualGamepadAvailable;
    std::optional<QString> virtualGamepadLastError;
    std::optional<std::vector<VirtualGamepadButton>> virtualGamepadPressedButtons;
    // Sticks -1 to 1 per axis, triggers 0 to 1.
    std::optional<double> virtualGamepadLeftStickX;
    std::optional<double> virtualGamepadLeftStickY;
    std::optional<double> virtualGamepadRightStickX;
    std::optional<double> virtualGamepadRightStickY;
    std::optional<double> virtualGamepadLeftTrigger;
    std::optional<double> virtualGamepadRightTrigger;

    friend bool operator==(const TaveloMacRuntimeStatus&, const TaveloMacRuntimeStatus&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::TaveloMacRuntimeStatus> {
    static TaveloMacRuntimeStatus decode(const QJsonValue& value, const JsonPath& path);
    // Fails on a non-finite stick or trigger value; the caller then keeps the previous record.
    static QJsonValue encode(const TaveloMacRuntimeStatus& status);
};
