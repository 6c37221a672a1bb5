#pragma once

#include <optional>
#include <vector>

#include "output/KeypadKeyboardStrokeBinding.h"

namespace tavelo {

// The keyboard output stored in a keypad document; the keypad-side twin of MacKeyBinding with the same
// stroke rules.
struct KeypadKeyboardBinding {
    quint16 keyCode = 0;
    quint8 modifiersRawValue = 0;
    std::optional<std::vector<KeypadKeyboardStrokeBinding>> sequence;

    // The sequence when it holds a stroke, else the single top-level stroke.
    std::vector<KeypadKeyboardStrokeBinding> strokes() const;

    friend bool operator==(const KeypadKeyboardBinding&, const KeypadKeyboardBinding&) = default;
    friend auto operator<=>(const KeypadKeyboardBinding&, const KeypadKeyboardBinding&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::KeypadKeyboardBinding> {
    static KeypadKeyboardBinding decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const KeypadKeyboardBinding& binding);
};
