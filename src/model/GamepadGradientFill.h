#pragma once

#include <vector>

#include "model/GamepadRGBAColor.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

enum class GamepadGradientType : quint8 { linear, radial };

template <>
struct EnumTraits<GamepadGradientType> {
    static constexpr std::array<EnumCase<GamepadGradientType>, 2> cases{{
        {GamepadGradientType::linear, "linear"},
        {GamepadGradientType::radial, "radial"},
    }};
};
static_assert(enumTableIsInOrder<GamepadGradientType>());

struct GamepadGradientStop {
    double offset = 0;  // 0 (start) to 1 (end) after normalisation
    GamepadRGBAColor color;

    friend bool operator==(const GamepadGradientStop&, const GamepadGradientStop&) = default;
};

// Stable sort by ascending offset: stops at the same offset keep their order.
void sortGradientStopsByOffset(std::vector<GamepadGradientStop>& stops);

struct GamepadGradientFill {
    GamepadGradientType type = GamepadGradientType::linear;
    // Direction of a linear gradient, 0 <= angle < 360 after normalisation; 0 runs left to right, 90 top to
    // bottom. Kept but unused by a radial gradient.
    double angleDegrees = 0;
    std::vector<GamepadGradientStop> stops;  // sorted by offset, at least two after normalisation

    // Offsets clamped (non-finite: 0), colours normalised, stops sorted stably, fewer than two stops filled
    // in, the angle folded into [0, 360) (non-finite: 0).
    GamepadGradientFill normalized() const;
    // A linear gradient from the normalised base colour to that colour moved 42% toward white.
    static GamepadGradientFill defaultStops(const GamepadRGBAColor& base);
    // The mean of the normalised stop colours, normalised; the fallback grey without stops.
    GamepadRGBAColor averageColor() const;

    friend bool operator==(const GamepadGradientFill&, const GamepadGradientFill&) = default;
};

}  // namespace tavelo

// The coders keep values as written; only a fill (GamepadFillStyle) normalises what it reads and writes.
template <>
struct tavelo::json::JsonCodec<tavelo::GamepadGradientStop> {
    static tavelo::GamepadGradientStop decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadGradientStop& stop);
};

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadGradientFill> {
    static tavelo::GamepadGradientFill decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadGradientFill& gradient);
};
