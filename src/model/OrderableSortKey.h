#pragma once

#include <cmath>
#include <limits>

namespace tavelo {

// A number as a sort key that keeps strict less-than a strict weak order: NaN sorts with +infinity, after
// every other number, instead of comparing false both ways (which sorting algorithms are not allowed to
// meet).
inline double orderableSortKey(double value) {
    return std::isnan(value) ? std::numeric_limits<double>::infinity() : value;
}

}  // namespace tavelo
