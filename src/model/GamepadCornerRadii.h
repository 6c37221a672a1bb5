#pragma once

#include "protocol/coding/EnumCoding.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// One corner of a control, in the order of the radii fields.
enum class GamepadCorner : quint8 { topLeading, topTrailing, bottomTrailing, bottomLeading };

template <>
struct EnumTraits<GamepadCorner> {
    static constexpr std::array<EnumCase<GamepadCorner>, 4> cases{{
        {GamepadCorner::topLeading, "topLeading"},
        {GamepadCorner::topTrailing, "topTrailing"},
        {GamepadCorner::bottomTrailing, "bottomTrailing"},
        {GamepadCorner::bottomLeading, "bottomLeading"},
    }};
};
static_assert(enumTableIsInOrder<GamepadCorner>());

// Four corner radii in points. Memberwise and uniform construction keep values as given; `sanitized` never
// gives a negative or non-finite radius.
struct GamepadCornerRadii {
    double topLeading = 0;
    double topTrailing = 0;
    double bottomTrailing = 0;
    double bottomLeading = 0;

    static GamepadCornerRadii uniform(double radius) { return {radius, radius, radius, radius}; }
    // Negative (negative zero too), infinite and not-a-number radii become 0; there is no upper bound.
    static GamepadCornerRadii sanitized(double topLeading, double topTrailing, double bottomTrailing,
                                        double bottomLeading);

    friend bool operator==(const GamepadCornerRadii&, const GamepadCornerRadii&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadCornerRadii> {
    // No clamping either way.
    static tavelo::GamepadCornerRadii decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadCornerRadii& radii);
};
