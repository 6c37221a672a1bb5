#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "model/style/GamepadAsset.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The embedded files of a keypad document, in stored order.
struct GamepadAssetLibrary {
    std::vector<GamepadAsset> assets;

    static GamepadAssetLibrary empty() { return {}; }

    // The usable assets, normalised, with unique identifiers (the first usable asset of an identifier
    // wins). The library itself is not changed.
    std::vector<GamepadAsset> normalized() const;
    // The asset of the normalised library whose identifier equals `identifier` exactly.
    std::optional<GamepadAsset> asset(const std::optional<QString>& identifier) const;

    friend bool operator==(const GamepadAssetLibrary&, const GamepadAssetLibrary&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadAssetLibrary> {
    static GamepadAssetLibrary decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadAssetLibrary& library);
};
