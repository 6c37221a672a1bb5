#pragma once

#include <optional>
#include <set>

#include "output/KeypadKeyboardBinding.h"
#include "protocol/VirtualGamepadVocabulary.h"

namespace tavelo {

// What one input of a keypad element produces: an optional keyboard shortcut and virtual-gamepad buttons.
// The buttons are a set, written as an array in no fixed order and read back with duplicates merged.
struct KeypadElementOutputBinding {
    std::optional<KeypadKeyboardBinding> keyboard;
    std::set<VirtualGamepadButton> gamepadButtons;

    bool isEmpty() const { return !keyboard && gamepadButtons.empty(); }

    friend bool operator==(const KeypadElementOutputBinding&, const KeypadElementOutputBinding&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::KeypadElementOutputBinding> {
    static KeypadElementOutputBinding decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const KeypadElementOutputBinding& binding);
};
