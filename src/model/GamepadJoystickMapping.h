#pragma once

#include "protocol/GameButton.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

enum class GamepadJoystickDirection : quint8 { up, down, left, right };

template <>
struct EnumTraits<GamepadJoystickDirection> {
    static constexpr std::array<EnumCase<GamepadJoystickDirection>, 4> cases{{
        {GamepadJoystickDirection::up, "up"},
        {GamepadJoystickDirection::down, "down"},
        {GamepadJoystickDirection::left, "left"},
        {GamepadJoystickDirection::right, "right"},
    }};
};
static_assert(enumTableIsInOrder<GamepadJoystickDirection>());

// The buttons a joystick's four directions press. Never normalised; only filled in when absent.
struct GamepadJoystickMapping {
    GameButton up = GameButton::up;
    GameButton down = GameButton::down;
    GameButton left = GameButton::left;
    GameButton right = GameButton::right;

    // A first joystick: each direction presses the button of its own name.
    static GamepadJoystickMapping standard() { return {}; }
    // A second joystick: custom1 to custom4 for up, down, left, right.
    static GamepadJoystickMapping secondStick() {
        return {GameButton::custom1, GameButton::custom2, GameButton::custom3, GameButton::custom4};
    }

    GameButton button(GamepadJoystickDirection direction) const;
    void setButton(GamepadJoystickDirection direction, GameButton button);

    friend bool operator==(const GamepadJoystickMapping&, const GamepadJoystickMapping&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadJoystickMapping> {
    // All four keys required.
    static tavelo::GamepadJoystickMapping decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadJoystickMapping& mapping);
};
