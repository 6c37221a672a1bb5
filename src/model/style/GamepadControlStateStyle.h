#pragma once

#include <optional>

#include "model/GamepadFillStyle.h"
#include "model/GamepadRGBAColor.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// Look overrides for one presentation state; an unset field overrides nothing. Lengths are in points.
struct GamepadControlStateStyle {
    std::optional<GamepadFillStyle> fillStyle;
    std::optional<GamepadRGBAColor> foregroundColor;
    std::optional<GamepadRGBAColor> strokeColor;
    std::optional<double> strokeWidth;  // 0...12
    std::optional<GamepadRGBAColor> shadowColor;
    std::optional<double> shadowRadius;  // 0...48
    std::optional<double> shadowX;       // -64...64
    std::optional<double> shadowY;       // -64...64
    std::optional<GamepadRGBAColor> glowColor;
    std::optional<double> glowRadius;  // 0...64
    std::optional<double> opacity;     // 0...1
    std::optional<double> scale;       // 0.5...1.5
    std::optional<double> blurRadius;  // 0...24

    static GamepadControlStateStyle empty() { return {}; }
    bool isEmpty() const { return *this == empty(); }

    // Colours and fills normalised, numbers clamped (not finite: the range's lower bound); set fields
    // stay set and unset ones unset.
    GamepadControlStateStyle normalized() const;
    // This style's overrides laid over `base`, normalised.
    GamepadControlStateStyle merged(const GamepadControlStateStyle& base) const;

    friend bool operator==(const GamepadControlStateStyle&, const GamepadControlStateStyle&) = default;
};

}  // namespace tavelo

// Every key optional and written only when set; {} is the empty style.
template <>
struct tavelo::json::JsonCodec<tavelo::GamepadControlStateStyle> {
    static GamepadControlStateStyle decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadControlStateStyle& style);
};
