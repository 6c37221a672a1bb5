#pragma once

#include <QString>
#include <array>

#include "protocol/coding/EnumCoding.h"

// The words for what the virtual HID gamepad reports: its buttons, sticks and triggers.
namespace tavelo {

// In the order of the device's button bits; sets of buttons are always listed in this order. The first
// thirteen are button bits 0 to 12, the four D-pad buttons make the hat switch.
enum class VirtualGamepadButton : quint8 {
    south,
    east,
    west,
    north,
    leftShoulder,
    rightShoulder,
    leftTriggerButton,
    rightTriggerButton,
    select,
    start,
    home,
    leftStickPress,
    rightStickPress,
    dpadUp,
    dpadDown,
    dpadLeft,
    dpadRight,
};

template <>
struct EnumTraits<VirtualGamepadButton> {
    using B = VirtualGamepadButton;
    static constexpr std::array<EnumCase<B>, 17> cases{{
        {B::south, "south"},
        {B::east, "east"},
        {B::west, "west"},
        {B::north, "north"},
        {B::leftShoulder, "leftShoulder"},
        {B::rightShoulder, "rightShoulder"},
        {B::leftTriggerButton, "leftTriggerButton"},
        {B::rightTriggerButton, "rightTriggerButton"},
        {B::select, "select"},
        {B::start, "start"},
        {B::home, "home"},
        {B::leftStickPress, "leftStickPress"},
        {B::rightStickPress, "rightStickPress"},
        {B::dpadUp, "dpadUp"},
        {B::dpadDown, "dpadDown"},
        {B::dpadLeft, "dpadLeft"},
        {B::dpadRight, "dpadRight"},
    }};
};
static_assert(enumTableIsInOrder<VirtualGamepadButton>());

enum class VirtualGamepadStick : quint8 { left, right };

template <>
struct EnumTraits<VirtualGamepadStick> {
    static constexpr std::array<EnumCase<VirtualGamepadStick>, 2> cases{{
        {VirtualGamepadStick::left, "left"},
        {VirtualGamepadStick::right, "right"},
    }};
};

enum class VirtualGamepadTrigger : quint8 { left, right };

template <>
struct EnumTraits<VirtualGamepadTrigger> {
    static constexpr std::array<EnumCase<VirtualGamepadTrigger>, 2> cases{{
        {VirtualGamepadTrigger::left, "left"},
        {VirtualGamepadTrigger::right, "right"},
    }};
};

// "South / A / Cross", "D-pad Up", ...
QString displayName(VirtualGamepadButton button);
// "A", "L1", "D↑", ...
QString shortLabel(VirtualGamepadButton button);
// "Left Stick", "Right Stick".
QString displayName(VirtualGamepadStick stick);
// "Left Trigger", "Right Trigger".
QString displayName(VirtualGamepadTrigger trigger);
// "LT", "RT".
QString shortLabel(VirtualGamepadTrigger trigger);

}  // namespace tavelo
