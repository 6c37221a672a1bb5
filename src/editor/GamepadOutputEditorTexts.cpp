/*
 * Supplies the wording of the output editors: lists of titles for pickers, sentences for single
 * enum values and formatted numbers. The lists are built by walking the enum case tables, so their
 * order follows the tables, and the functions keep no state between calls.
 */
#include "editor/GamepadOutputEditorTexts.h"

#include <cmath>

#include "protocol/GameButton.h"

namespace tavelo {

QStringList gameButtonSlotTitles() {
    QStringList titles;
    for (const auto& entry : EnumTraits<GameButton>::cases)
        titles.append(defaultLabel(entry.value));
    return titles;
}

QStringList gamepadOutputChoiceTitles() {
    // The extra first entry shifts the rest by one: index 0 is no button, and index n is case n -
    // 1 of the table.
    QStringList titles{QStringLiteral("None")};
    for (const auto& entry : EnumTraits<VirtualGamepadButton>::cases)
        titles.append(displayName(entry.value));
    return titles;
}

QString joystickDirectionTitle(GamepadJoystickDirection direction) {
    switch (direction) {
        case GamepadJoystickDirection::up:
            return QStringLiteral("Up");
        case GamepadJoystickDirection::down:
            return QStringLiteral("Down");
        case GamepadJoystickDirection::left:
            return QStringLiteral("Left");
        case GamepadJoystickDirection::right:
            return QStringLiteral("Right");
    }
    // Reached only by a value outside the four enumerators, which gets a null string.
    return {};
}

QString outputModeHelpText(GamepadProfileOutputMode mode) {
    switch (mode) {
        case GamepadProfileOutputMode::keyboard:
            return QStringLiteral(
                "Send this keypad as keyboard shortcuts to this computer. Virtual controller output stays "
                "off for this setup.");
        case GamepadProfileOutputMode::controller:
            return QStringLiteral(
                "Send this keypad as a virtual Xbox-style controller using Tavelo\u2019s default controller "
                "map.");
        case GamepadProfileOutputMode::custom:
            return QStringLiteral(
                "Use per-button output bindings. This can mix keyboard shortcuts and virtual "
                "controller buttons.");
    }
    return {};
}

// NaN and infinities read "0%", which also keeps them out of std::lround, whose result for them is
// unspecified. Nothing is clamped: 1.5 gives "150%" and -0.125 gives "-13%".
QString percentReadout(double value) {
    // std::lround rounds halves away from zero.
    return QString::number(std::isfinite(value) ? std::lround(value * 100) : 0) + QLatin1Char('%');
}

QString factorReadout(double value) {
    // QString::asprintf formats in the C locale.
    return QString::asprintf("%.1fx", std::isfinite(value) ? value : 0.0);
}

}  // namespace tavelo
