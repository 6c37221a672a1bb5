#pragma once

#include <QString>
#include <vector>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The key a generated control presses, as names carried unchanged from the description ("UpArrow",
// "Escape", "shift"); turning them into key codes is left to whoever installs the setup.
struct GeneratedKeyBindingSpec {
    QString key;
    std::vector<QString> modifiers;

    friend bool operator==(const GeneratedKeyBindingSpec&, const GeneratedKeyBindingSpec&) = default;
};

}  // namespace tavelo

// {"key", "modifiers"}: both written, both required.
template <>
struct tavelo::json::JsonCodec<tavelo::GeneratedKeyBindingSpec> {
    static tavelo::GeneratedKeyBindingSpec decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GeneratedKeyBindingSpec& binding);
};
