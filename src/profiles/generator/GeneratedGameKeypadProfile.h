#pragma once

#include <QString>
#include <map>
#include <vector>

#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/generator/GeneratedKeyBindingSpec.h"
#include "profiles/generator/GeneratedKeypadConfidence.h"
#include "protocol/GameButton.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// What the keypad generator returns: the setup, the key each of its controls presses, and where the
// layout came from.
struct GeneratedGameKeypadProfile {
    QString requestedGameName;  // as the caller passed it
    QString resolvedGameName;   // the setup's name
    GamepadConfigurationProfile profile;
    // One entry per control of the setup, under the button it answers to.
    std::map<GameButton, GeneratedKeyBindingSpec> keyBindings;
    QString source;
    GeneratedKeypadConfidence confidence = GeneratedKeypadConfidence::low;
    std::vector<QString> notes;

    friend bool operator==(const GeneratedGameKeypadProfile&, const GeneratedGameKeypadProfile&) = default;
};

}  // namespace tavelo

// Every key written and required; "keyBindings" alternates a button's raw value and its binding.
template <>
struct tavelo::json::JsonCodec<tavelo::GeneratedGameKeypadProfile> {
    static tavelo::GeneratedGameKeypadProfile decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GeneratedGameKeypadProfile& result);
};
