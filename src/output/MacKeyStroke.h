#pragma once

#include <compare>
#include <cstddef>
#include <functional>

#include "output/MacKeyModifiers.h"

namespace tavelo {

// One keyboard shortcut: a Mac virtual key code with its modifiers.
struct MacKeyStroke {
    quint16 keyCode = 0;
    MacKeyModifiers modifiers;

    friend bool operator==(const MacKeyStroke&, const MacKeyStroke&) = default;
    friend auto operator<=>(const MacKeyStroke&, const MacKeyStroke&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::MacKeyStroke> {
    static MacKeyStroke decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const MacKeyStroke& stroke);
};
