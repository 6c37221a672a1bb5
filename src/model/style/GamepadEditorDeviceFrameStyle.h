#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The bezel a phone model has; chooses the screen corner-radius rule and how the editor draws the frame.
enum class GamepadEditorDeviceFrameStyle : quint8 { dynamicIsland, notch, homeButton };

template <>
struct EnumTraits<GamepadEditorDeviceFrameStyle> {
    static constexpr std::array<EnumCase<GamepadEditorDeviceFrameStyle>, 3> cases{{
        {GamepadEditorDeviceFrameStyle::dynamicIsland, "dynamicIsland"},
        {GamepadEditorDeviceFrameStyle::notch, "notch"},
        {GamepadEditorDeviceFrameStyle::homeButton, "homeButton"},
    }};
};
static_assert(enumTableIsInOrder<GamepadEditorDeviceFrameStyle>());

}  // namespace tavelo
