#pragma once

#include <QString>
#include <optional>
#include <vector>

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
#include "protocol/GameButton.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// One control of an agent's keypad description. Everything but the key is optional; the generator fills
// in what is missing.
//
// Agents write these by hand or from a model, so reading is forgiving about names: a field may come
// under several keys, colours as objects or hexadecimal text, and the look, icon, haptics, joystick
// mapping and trackpad settings as full objects or as flat shorthand keys. Writing uses one key per field.
struct AgentKeypadControlSpec {
    std::optional<QString> id;  // the agent's own name; also feeds button and role inference
    std::optional<GameButton> button;
    QString label;
    QString key;  // key name, carried as given
    std::vector<QString> modifiers;
    std::optional<AgentKeypadControlRole> role;
    std::optional<double> centerX;  // fraction of the canvas width, 0 to 1
    std::optional<double> centerY;  // fraction of the canvas height from the top, 0 to 1
    std::optional<double> widthScale;
    std::optional<double> heightScale;
    std::optional<GamepadButtonShapeStyle> shape;
    std::optional<GamepadAccentStyle> accentStyle;
    std::optional<GamepadRGBAColor> fillColor;
    std::optional<GamepadRGBAColor> joystickKnobColor;
    std::optional<QString> styleID;
    std::optional<GamepadControlVisualStyle> visualStyle;
    std::optional<GamepadControlIcon> icon;
    std::optional<GamepadHapticStyle> hapticStyle;
    std::optional<GamepadHapticFeedback> hapticFeedback;
    std::optional<double> cornerRadius;  // points
    std::optional<double> shadowStrength;
    std::optional<bool> isHidden;
    std::optional<bool> isLocationLocked;
    std::optional<GamepadCustomControlKind> controlKind;
    std::optional<GamepadJoystickMapping> joystickMapping;
    std::optional<GamepadTrackpadSettings> trackpadSettings;

    // The reading steps of the compound fields, each given the control's object. Colours never fail;
    // the others fail like the rest of the reader on a value of the wrong type or an unknown raw value.
    static std::optional<GamepadRGBAColor> decodeFillColor(const json::ObjectReader& object);
    static std::optional<GamepadRGBAColor> decodeJoystickKnobColor(const json::ObjectReader& object);
    // The first colour found under `keys`, each key tried as a colour object, then as hexadecimal text.
    static std::optional<GamepadRGBAColor> decodeColor(const json::ObjectReader& object,
                                                       std::initializer_list<const char*> keys);
    static std::optional<GamepadControlVisualStyle> decodeVisualStyle(const json::ObjectReader& object);
    static std::optional<GamepadControlIcon> decodeIcon(const json::ObjectReader& object);
    static std::optional<GamepadHapticFeedback> decodeHapticFeedback(
        const json::ObjectReader& object, std::optional<GamepadHapticStyle> hapticStyle);
    static std::optional<GamepadJoystickMapping> decodeJoystickMapping(const json::ObjectReader& object);
    static std::optional<GamepadTrackpadSettings> decodeTrackpadSettings(const json::ObjectReader& object);

    friend bool operator==(const AgentKeypadControlSpec&, const AgentKeypadControlSpec&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::AgentKeypadControlSpec> {
    // All or nothing: the first key that cannot be read fails the control (colour keys, "kind" and the
    // joystick direction keys excepted, which are ignored when unreadable).
    static tavelo::AgentKeypadControlSpec decode(const QJsonValue& value, const JsonPath& path);
    // Canonical keys in field order; "label", "key" and "modifiers" always, the rest when present.
    static QJsonValue encode(const tavelo::AgentKeypadControlSpec& control);
};
