#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The look a control is drawn in. `pressed` and `active` both count as pressed; `disabled` dims it.
enum class GamepadControlPresentationState : quint8 { normal, pressed, active, disabled };

template <>
struct EnumTraits<GamepadControlPresentationState> {
    static constexpr std::array<EnumCase<GamepadControlPresentationState>, 4> cases{{
        {GamepadControlPresentationState::normal, "normal"},
        {GamepadControlPresentationState::pressed, "pressed"},
        {GamepadControlPresentationState::active, "active"},
        {GamepadControlPresentationState::disabled, "disabled"},
    }};
};
static_assert(enumTableIsInOrder<GamepadControlPresentationState>());

}  // namespace tavelo
