/*
 * Gives each button its English display name: fixed texts for the ten named buttons, and a number
 * worked out from the enum order for the custom ones.
 */
#include "protocol/GameButton.h"

namespace tavelo {

QString defaultLabel(GameButton button) {
    switch (button) {
        case GameButton::up:
            return QStringLiteral("Up");
        case GameButton::down:
            return QStringLiteral("Down");
        case GameButton::left:
            return QStringLiteral("Left");
        case GameButton::right:
            return QStringLiteral("Right");
        case GameButton::jump:
            return QStringLiteral("Action 1");
        case GameButton::attack:
            return QStringLiteral("Action 2");
        case GameButton::dash:
            return QStringLiteral("Action 3");
        case GameButton::focus:
            return QStringLiteral("Action 4");
        case GameButton::map:
            return QStringLiteral("Menu");
        case GameButton::pause:
            return QStringLiteral("Pause");
        default:
            break;
    }
    // Relies on custom1 to custom8 standing next to each other in the enum: custom3 has value 12
    // and custom1 has 10, so the result is 12 - 10 + 1 = 3, "Custom Key 3".
    const int number = int(button) - int(GameButton::custom1) + 1;
    return QStringLiteral("Custom Key %1").arg(number);
}

}  // namespace tavelo
