#pragma once

#include <cmath>

namespace tavelo {

// Clamps into [low, high]; a value that is infinite or not a number becomes `nonFinite`. The fill, colour
// and settings normalisers use it with their range's lower bound unless their rule says otherwise.
inline double clampedOr(double value, double low, double high, double nonFinite) {
    if (!std::isfinite(value))
        return nonFinite;
    if (value <= low)
        return low;
    return value > high ? high : value;
}

}  // namespace tavelo
