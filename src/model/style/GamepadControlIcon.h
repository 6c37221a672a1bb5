#pragma once

#include <QString>
#include <array>
#include <optional>

#include "model/GamepadRGBAColor.h"
#include "protocol/coding/EnumCoding.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// How an icon's value is read: a symbol name, literal text, or an asset of the document.
enum class GamepadControlIconSource : quint8 { sfSymbol, text, asset };

template <>
struct EnumTraits<GamepadControlIconSource> {
    static constexpr std::array<EnumCase<GamepadControlIconSource>, 3> cases{{
        {GamepadControlIconSource::sfSymbol, "sf_symbol"},
        {GamepadControlIconSource::text, "text"},
        {GamepadControlIconSource::asset, "asset"},
    }};
};
static_assert(enumTableIsInOrder<GamepadControlIconSource>());

// Where the icon sits on the control face.
enum class GamepadControlIconPlacement : quint8 { leading, trailing, top, bottom, center, background };

template <>
struct EnumTraits<GamepadControlIconPlacement> {
    static constexpr std::array<EnumCase<GamepadControlIconPlacement>, 6> cases{{
        {GamepadControlIconPlacement::leading, "leading"},
        {GamepadControlIconPlacement::trailing, "trailing"},
        {GamepadControlIconPlacement::top, "top"},
        {GamepadControlIconPlacement::bottom, "bottom"},
        {GamepadControlIconPlacement::center, "center"},
        {GamepadControlIconPlacement::background, "background"},
    }};
};
static_assert(enumTableIsInOrder<GamepadControlIconPlacement>());

// How a symbol is coloured.
enum class GamepadControlIconRenderingMode : quint8 { template_, multicolor, original };

template <>
struct EnumTraits<GamepadControlIconRenderingMode> {
    static constexpr std::array<EnumCase<GamepadControlIconRenderingMode>, 3> cases{{
        {GamepadControlIconRenderingMode::template_, "template"},
        {GamepadControlIconRenderingMode::multicolor, "multicolor"},
        {GamepadControlIconRenderingMode::original, "original"},
    }};
};
static_assert(enumTableIsInOrder<GamepadControlIconRenderingMode>());

// The icon a control shows on its face. Stored as given; normalized() cleans it.
struct GamepadControlIcon {
    GamepadControlIconSource source = GamepadControlIconSource::sfSymbol;
    QString value;  // symbol name, text or asset reference; 1 to 80 characters after normalisation
    GamepadControlIconPlacement placement = GamepadControlIconPlacement::center;
    double scale = 1;  // size factor, 0.2...3
    std::optional<GamepadRGBAColor> tintColor;
    GamepadControlIconRenderingMode renderingMode = GamepadControlIconRenderingMode::template_;

    static constexpr int maximumValueLength = 80;  // user-perceived characters
    static constexpr double minimumScale = 0.2;
    static constexpr double maximumScale = 3;

    // Scale 1, no tint, template rendering; not normalised.
    static GamepadControlIcon symbolIcon(QString value, GamepadControlIconPlacement placement);
    static GamepadControlIcon textIcon(QString value, GamepadControlIconPlacement placement);

    // The cleaned icon, or none when its value is blank. The value is not checked against symbols or
    // assets.
    std::optional<GamepadControlIcon> normalized() const;

    friend bool operator==(const GamepadControlIcon&, const GamepadControlIcon&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadControlIcon> {
    static GamepadControlIcon decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadControlIcon& icon);
};
