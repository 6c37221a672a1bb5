/*
 * Gives access to the four button members by direction, which lets the JSON coder loop over the
 * directions instead of naming each member. Several directions may hold the same button, as
 * nothing here compares them.
 */
#include "model/GamepadJoystickMapping.h"

namespace tavelo {

GameButton GamepadJoystickMapping::button(GamepadJoystickDirection direction) const {
    switch (direction) {
        case GamepadJoystickDirection::up:
            return up;
        case GamepadJoystickDirection::down:
            return down;
        case GamepadJoystickDirection::left:
            return left;
        // Right is returned after the switch, so the function has a result on every path.
        case GamepadJoystickDirection::right:
            break;
    }
    return right;
}

void GamepadJoystickMapping::setButton(GamepadJoystickDirection direction, GameButton button) {
    switch (direction) {
        case GamepadJoystickDirection::up:
            up = button;
            return;
        case GamepadJoystickDirection::down:
            down = button;
            return;
        case GamepadJoystickDirection::left:
            left = button;
            return;
        // Right has its own case here, unlike in button(): a value outside the enumeration changes
        // nothing.
        case GamepadJoystickDirection::right:
            right = button;
            return;
    }
}

}  // namespace tavelo

namespace tavelo::json {

GamepadJoystickMapping JsonCodec<GamepadJoystickMapping>::decode(const QJsonValue& value,
                                                                 const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadJoystickMapping mapping;
    // The direction's text in the enumeration table is the JSON key, so renaming it there changes
    // the stored format. Each default button is overwritten, as each key is required.
    for (const auto direction : allCases<GamepadJoystickDirection>())
        mapping.setButton(direction, reader.required<GameButton>(QLatin1StringView(rawValueView(direction))));
    return mapping;
}

QJsonValue JsonCodec<GamepadJoystickMapping>::encode(const GamepadJoystickMapping& mapping) {
    ObjectWriter writer;
    for (const auto direction : allCases<GamepadJoystickDirection>())
        writer.set(QLatin1StringView(rawValueView(direction)), mapping.button(direction));
    return writer.take();
}

}  // namespace tavelo::json
