#pragma once

#include <compare>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// One stroke of a keypad element's keyboard output: a Mac virtual key code and the raw modifier byte
// (command 1, shift 2, option 4, control 8).
struct KeypadKeyboardStrokeBinding {
    quint16 keyCode = 0;
    quint8 modifiersRawValue = 0;

    friend bool operator==(const KeypadKeyboardStrokeBinding&, const KeypadKeyboardStrokeBinding&) = default;
    friend auto operator<=>(const KeypadKeyboardStrokeBinding&, const KeypadKeyboardStrokeBinding&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::KeypadKeyboardStrokeBinding> {
    static KeypadKeyboardStrokeBinding decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const KeypadKeyboardStrokeBinding& stroke);
};
