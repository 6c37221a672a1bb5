#pragma once

#include <QUuid>
#include <map>
#include <optional>

#include "model/GamepadButtonCustomization.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadJoystickMapping.h"
#include "model/GamepadTrackpadSettings.h"
#include "output/GamepadJoystickOutputSettings.h"
#include "output/GamepadTriggerSettings.h"
#include "output/KeypadElementOutputBinding.h"
#include "protocol/GameButton.h"
#include "protocol/KeypadElementInputPart.h"

namespace tavelo {

// One control of a keypad as the phone draws it and the helper routes its input.
struct KeypadElement {
    QUuid id;       // the fixed identifier for a built-in button
    QString label;  // at most 12 user-perceived characters after normalisation
    GamepadCustomControlKind kind = GamepadCustomControlKind::button;
    GamepadButtonCustomization layout;
    std::optional<GameButton> builtInButton;  // absent for custom controls
    // The slot the element stands for in per-button bindings and older layouts.
    std::optional<GameButton> legacySlot;
    std::optional<KeypadElementOutputBinding> output;  // the primary input
    std::map<KeypadElementInputPart, KeypadElementOutputBinding>
        partOutputs;  // joystick directions, trigger press
    std::optional<GamepadJoystickMapping> joystickMapping;
    std::optional<GamepadJoystickOutputSettings> joystickOutputSettings;
    std::optional<GamepadTriggerSettings> triggerSettings;
    std::optional<GamepadTrackpadSettings> trackpadSettings;

    // "00000000-0000-0000-0000-000000000101" for up counting up to "...118" for custom8.
    static QUuid builtInElementID(GameButton button);

    // Label cleaned (or the kind's fallback when empty), layout normalised, empty bindings removed, only
    // the settings of the element's kind kept. Never drops the element.
    KeypadElement normalized() const;

    // The binding of one input: `output` for the primary part, the part's entry otherwise.
    std::optional<KeypadElementOutputBinding> outputFor(KeypadElementInputPart part) const;
    // Stores a binding for one input; an empty binding or none clears it.
    void setOutput(const std::optional<KeypadElementOutputBinding>& binding, KeypadElementInputPart part);

    friend bool operator==(const KeypadElement&, const KeypadElement&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::KeypadElement> {
    // "id", "label", "kind", "layout" and "partOutputs" are required; nothing is normalised.
    static tavelo::KeypadElement decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::KeypadElement& element);
};
