/*
 * Brings a control's optional settings and its shape into line with its kind, and supplies label
 * text for kinds that have their own. `normalizeFor` empties the struct and puts back only what
 * belongs to the kind, taking a default where nothing was stored, so a joystick, trigger or
 * trackpad has its settings filled in afterwards and a button has none.
 */
#include "model/ControlKindRules.h"

namespace tavelo {

void ControlKindSettings::normalizeFor(GamepadCustomControlKind kind,
                                       std::optional<GamepadButtonShapeStyle>& shape) {
    // The copy must come before the reset, as the cases read from it. A joystick turned into a
    // trigger loses its mapping here and gets default trigger settings if it carried none.
    const ControlKindSettings stored = *this;
    *this = ControlKindSettings{};
    switch (kind) {
        case GamepadCustomControlKind::button:
            if (!shape)
                shape = GamepadButtonShapeStyle::roundedRectangle;
            return;
        case GamepadCustomControlKind::joystick:
            joystickMapping = stored.joystickMapping.value_or(GamepadJoystickMapping::standard());
            joystickOutputSettings =
                stored.joystickOutputSettings.value_or(GamepadJoystickOutputSettings::digitalDirections())
                    .normalized();
            // Set without a look at the present shape, unlike the other kinds, which fill in a
            // shape only when there is none.
            shape = GamepadButtonShapeStyle::circle;
            return;
        case GamepadCustomControlKind::trigger:
            triggerSettings = stored.triggerSettings.value_or(GamepadTriggerSettings{}).normalized();
            if (!shape)
                shape = GamepadButtonShapeStyle::capsule;
            return;
        case GamepadCustomControlKind::trackpad:
            trackpadSettings =
                stored.trackpadSettings.value_or(GamepadTrackpadSettings::defaultSettings()).normalized();
            if (!shape)
                shape = GamepadButtonShapeStyle::roundedRectangle;
            return;
    }
}

std::optional<QString> ControlKindSettings::fallbackLabel(GamepadCustomControlKind kind) const {
    switch (kind) {
        case GamepadCustomControlKind::button:
            break;
        case GamepadCustomControlKind::joystick:
            return QStringLiteral("Joystick");
        case GamepadCustomControlKind::trigger: {
            // Normalises a copy, so the label is right even before `normalizeFor` has run; absent
            // settings count as the default ones.
            const bool right = triggerSettings.value_or(GamepadTriggerSettings{}).normalized().target ==
                               VirtualGamepadTrigger::right;
            return right ? QStringLiteral("RT") : QStringLiteral("LT");
        }
        case GamepadCustomControlKind::trackpad:
            return QStringLiteral("Trackpad");
    }
    return std::nullopt;
}

}  // namespace tavelo
