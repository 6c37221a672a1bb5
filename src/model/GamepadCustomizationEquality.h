#pragma once

#include "model/GamepadCustomization.h"

namespace tavelo {

// Equal field by field but `updatedAt`. For two normalised documents the same answer as `hasSameContent`,
// without normalising either again.
inline bool equalsApartFromTimestamp(const GamepadCustomization& a, const GamepadCustomization& b) {
    if (a.updatedAt == b.updatedAt)
        return a == b;
    GamepadCustomization restamped = b;
    restamped.updatedAt = a.updatedAt;
    return a == restamped;
}

}  // namespace tavelo
