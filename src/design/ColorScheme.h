#pragma once

#include <QtGlobal>

namespace tavelo {

// The desktop's appearance. Every appearance rule asks only whether it is dark; anything that is not
// known to be dark counts as light.
enum class ColorScheme : quint8 { light, dark };

constexpr bool isDark(ColorScheme scheme) {
    return scheme == ColorScheme::dark;
}

}  // namespace tavelo
