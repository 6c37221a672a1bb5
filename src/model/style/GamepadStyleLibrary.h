#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "model/style/GamepadStyleToken.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The reusable looks of a keypad document, in the order the user made them.
struct GamepadStyleLibrary {
    std::vector<GamepadStyleToken> styles;

    static GamepadStyleLibrary empty() { return {}; }

    // The usable tokens, cleaned: identifiers slugged and unique (the first valid token of an identifier
    // wins), names trimmed and cut, looks normalised, kinds without repeats and in a fixed order. Tokens
    // without identifier, name or look are dropped. The library itself is not changed.
    std::vector<GamepadStyleToken> normalized() const;
    // The token of the normalised library whose identifier equals `identifier` exactly; the identifier is
    // expected to be slugged already.
    std::optional<GamepadStyleToken> token(const std::optional<QString>& identifier) const;

    friend bool operator==(const GamepadStyleLibrary&, const GamepadStyleLibrary&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadStyleLibrary> {
    static GamepadStyleLibrary decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadStyleLibrary& library);
};
