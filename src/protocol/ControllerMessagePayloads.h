#pragma once

#include <QJsonObject>
#include <vector>

#include "protocol/GamepadCustomizationPayload.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The setups a message carries. Their typed model lives in another layer, so the message keeps them as
// JSON objects and loses nothing in a round trip; this alias is the one place to switch to the typed
// value later. The keypad document travels typed (GamepadCustomizationPayload).
using GamepadProfilePayload = QJsonObject;

// Reads one setup object, checking each key the setup decoder knows for the kind it must have, and, when
// `checkProfile` is given (GamepadCustomizationCoding), the whole setup with that decoder, so that a
// message accepted here is also accepted once setups are decoded into their own type. Every key is
// optional and null counts as absent.
struct GamepadProfilePayloadCodec {
    using ProfileCheck = void (*)(const QJsonValue& value, const json::JsonPath& path);
    static GamepadProfilePayload decode(const QJsonValue& value, const json::JsonPath& path,
                                        ProfileCheck checkProfile = nullptr);
    static QJsonValue encode(const GamepadProfilePayload& profile) { return profile; }
};

// A JSON array of setup objects.
struct GamepadProfileListPayloadCodec {
    static std::vector<GamepadProfilePayload> decode(
        const QJsonValue& value, const json::JsonPath& path,
        GamepadProfilePayloadCodec::ProfileCheck checkProfile = nullptr);
    static QJsonValue encode(const std::vector<GamepadProfilePayload>& profiles);
};

}  // namespace tavelo
