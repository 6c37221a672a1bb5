#pragma once

#include <functional>

namespace tavelo {

// The number a metric field edits: `read` gives the stored value, `write` stores a typed one. The field's
// creator clamps, normalises and writes the document in `write`; the field checks nothing itself.
struct GamepadMetricBinding {
    std::function<double()> read;
    std::function<void(double)> write;
    // Optional: called as a typed edit begins, it gives what that edit's numbers are written through, for a
    // value whose write also moves others (a frame's placement): each number then replaces what the edit's
    // earlier ones wrote instead of building on it. Without it they go to `write`.
    std::function<std::function<void(double)>()> beginEdit = {};
};

}  // namespace tavelo
