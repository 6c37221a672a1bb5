#pragma once

#include <optional>

#include "model/style/GamepadControlIcon.h"
#include "model/style/GamepadControlPresentationState.h"
#include "model/style/GamepadControlStateStyle.h"
#include "model/style/GamepadHapticFeedback.h"
#include "model/style/GamepadHapticStyle.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// How a control looks beyond its fill and accent: overrides for the normal look and for each other
// state, and optionally an icon and haptics. Sits in a control's customization and in style tokens.
struct GamepadControlVisualStyle {
    GamepadControlStateStyle normal;
    std::optional<GamepadControlStateStyle> pressed;  // also used for `active` when that is unset
    std::optional<GamepadControlStateStyle> active;
    std::optional<GamepadControlStateStyle> disabled;
    std::optional<GamepadControlIcon> icon;
    std::optional<GamepadHapticStyle> hapticStyle;  // used when there is no hapticFeedback
    std::optional<GamepadHapticFeedback> hapticFeedback;

    static GamepadControlVisualStyle empty() { return {}; }
    // Nothing set beyond empty state overrides. A haptic style of `none` counts as set.
    bool isEmpty() const;

    // The normalised style, or none when nothing is left in it.
    std::optional<GamepadControlVisualStyle> normalized() const;
    // The overrides in effect for a state: that state's overrides laid over the normal ones, normalised.
    GamepadControlStateStyle stateStyle(GamepadControlPresentationState state) const;

    friend bool operator==(const GamepadControlVisualStyle&, const GamepadControlVisualStyle&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadControlVisualStyle> {
    static GamepadControlVisualStyle decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadControlVisualStyle& style);
};
