#pragma once

#include <QString>
#include <optional>

#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadJoystickMapping.h"
#include "model/GamepadRGBAColor.h"
#include "model/GamepadTrackpadSettings.h"
#include "model/style/GamepadControlIcon.h"
#include "model/style/GamepadControlVisualStyle.h"
#include "model/style/GamepadHapticFeedback.h"
#include "model/style/GamepadHapticStyle.h"
#include "profiles/generator/AgentKeypadControlRole.h"
#include "profiles/generator/GeneratedKeyBindingSpec.h"
#include "protocol/GameButton.h"

namespace tavelo {

// One control on its way from a description (or the built-in template) into a keypad document: the
// button, place, size and shape are decided; the look is carried as described.
struct GeneratedControlDefinition {
    GameButton button = GameButton::custom1;  // unique within one generation
    QString label;
    GeneratedKeyBindingSpec binding;
    KeypadRole role = KeypadRole::primary;
    double centerX = 0.5;  // fraction of the canvas width
    double centerY = 0.5;  // fraction of the canvas height from the top
    double widthScale = 1;
    double heightScale = 1;
    GamepadButtonShapeStyle shape = GamepadButtonShapeStyle::roundedRectangle;
    std::optional<GamepadRGBAColor> fillColor;
    std::optional<GamepadRGBAColor> joystickKnobColor;
    std::optional<QString> styleID;
    std::optional<GamepadControlVisualStyle> visualStyle;
    std::optional<GamepadControlIcon> icon;
    std::optional<GamepadHapticStyle> hapticStyle;
    std::optional<GamepadHapticFeedback> hapticFeedback;
    std::optional<GamepadAccentStyle> accentStyle;
    std::optional<double> cornerRadius;  // points
    std::optional<double> shadowStrength;
    std::optional<bool> isHidden;
    std::optional<bool> isLocationLocked;
    std::optional<GamepadCustomControlKind> controlKind;  // absent for a plain button
    std::optional<GamepadJoystickMapping> joystickMapping;
    std::optional<GamepadTrackpadSettings> trackpadSettings;

    friend bool operator==(const GeneratedControlDefinition&, const GeneratedControlDefinition&) = default;
};

}  // namespace tavelo
