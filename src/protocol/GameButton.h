#pragma once

#include <QString>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The eighteen built-in controls of a keypad, in their fixed order. The order is used on the wire (the
// compact frame's button byte is the position plus 1) and by everything that walks all buttons.
enum class GameButton : quint8 {
    up,
    down,
    left,
    right,
    jump,
    attack,
    dash,
    focus,
    map,
    pause,
    custom1,
    custom2,
    custom3,
    custom4,
    custom5,
    custom6,
    custom7,
    custom8,
};

template <>
struct EnumTraits<GameButton> {
    static constexpr std::array<EnumCase<GameButton>, 18> cases{{
        {GameButton::up, "up"},
        {GameButton::down, "down"},
        {GameButton::left, "left"},
        {GameButton::right, "right"},
        {GameButton::jump, "jump"},
        {GameButton::attack, "attack"},
        {GameButton::dash, "dash"},
        {GameButton::focus, "focus"},
        {GameButton::map, "map"},
        {GameButton::pause, "pause"},
        {GameButton::custom1, "custom1"},
        {GameButton::custom2, "custom2"},
        {GameButton::custom3, "custom3"},
        {GameButton::custom4, "custom4"},
        {GameButton::custom5, "custom5"},
        {GameButton::custom6, "custom6"},
        {GameButton::custom7, "custom7"},
        {GameButton::custom8, "custom8"},
    }};
};
static_assert(enumTableIsInOrder<GameButton>());

constexpr std::size_t gameButtonCount = 18;

// The button's human-readable name in status texts and inspectors ("Action 1", "Custom Key 3"); not the
// short face label the keypad draws.
QString defaultLabel(GameButton button);

}  // namespace tavelo
