#pragma once

#include <QString>
#include <optional>

#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadJoystickMapping.h"
#include "model/GamepadTrackpadSettings.h"
#include "output/GamepadJoystickOutputSettings.h"
#include "output/GamepadTriggerSettings.h"

namespace tavelo {

// The settings a control may carry for its kind. Elements and the older custom controls follow the same
// rules, so both normalise through here.
struct ControlKindSettings {
    std::optional<GamepadJoystickMapping> joystickMapping;
    std::optional<GamepadJoystickOutputSettings> joystickOutputSettings;
    std::optional<GamepadTriggerSettings> triggerSettings;
    std::optional<GamepadTrackpadSettings> trackpadSettings;

    // Keeps only the settings of the kind, filled with the kind's defaults and normalised, and gives the
    // shape its kind's rule: joysticks are always circles, triggers default to capsules, buttons and
    // trackpads to rounded rectangles.
    void normalizeFor(GamepadCustomControlKind kind, std::optional<GamepadButtonShapeStyle>& shape);

    // The label of an unlabelled joystick, trigger ("RT" or "LT" by the normalised target) or trackpad;
    // none for a button, whose fallback depends on its holder.
    std::optional<QString> fallbackLabel(GamepadCustomControlKind kind) const;
};

}  // namespace tavelo
