#pragma once

#include <functional>

namespace tavelo {

// The number a metric field edits: `read` gives the stored value, `write` stores a typed one. The field's
// creator clamps, normalises and writes the document in `write`; the field checks nothing itself.
struct GamepadMetricBinding {
    std::function<double()> read;
    std::function<void(double)> write;
};

}  // namespace tavelo
