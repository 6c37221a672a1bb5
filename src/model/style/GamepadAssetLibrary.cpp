/*
 * Cleans the asset list and looks assets up in the cleaned form. Both work on copies, so `assets`
 * keeps duplicates and unusable entries, and the codec reads and writes that raw list.
 */
#include "model/style/GamepadAssetLibrary.h"

#include <QSet>

namespace tavelo {

std::vector<GamepadAsset> GamepadAssetLibrary::normalized() const {
    std::vector<GamepadAsset> result;
    QSet<QString> taken;
    for (const GamepadAsset& asset : assets) {
        auto normal = asset.normalized();
        // An unusable asset never reaches `taken`, so a later usable one with the same identifier
        // still gets in.
        if (!normal || taken.contains(normal->id))
            continue;
        taken.insert(normal->id);
        result.push_back(std::move(*normal));
    }
    return result;
}

std::optional<GamepadAsset> GamepadAssetLibrary::asset(const std::optional<QString>& identifier) const {
    if (!identifier)
        return std::nullopt;
    // Each lookup normalises the whole library again. The result is a temporary, so the match can
    // be moved out.
    for (auto& asset : normalized()) {
        if (asset.id == *identifier)
            return std::move(asset);
    }
    return std::nullopt;
}

}  // namespace tavelo

namespace tavelo::json {

GamepadAssetLibrary JsonCodec<GamepadAssetLibrary>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    return GamepadAssetLibrary{reader.required<std::vector<GamepadAsset>>(QLatin1StringView("assets"))};
}

QJsonValue JsonCodec<GamepadAssetLibrary>::encode(const GamepadAssetLibrary& library) {
    return ObjectWriter().set(QLatin1StringView("assets"), library.assets).take();
}

}  // namespace tavelo::json
