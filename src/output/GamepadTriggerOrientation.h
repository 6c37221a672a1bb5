#pragma once

#include <QString>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// Which way a keypad trigger travels on the phone.
enum class GamepadTriggerOrientation : quint8 { vertical, horizontal };

template <>
struct EnumTraits<GamepadTriggerOrientation> {
    using T = GamepadTriggerOrientation;
    static constexpr std::array<EnumCase<T>, 2> cases{
        {{T::vertical, "vertical"}, {T::horizontal, "horizontal"}}};
};
static_assert(enumTableIsInOrder<GamepadTriggerOrientation>());

// "Vertical", "Horizontal".
QString displayName(GamepadTriggerOrientation orientation);

}  // namespace tavelo
