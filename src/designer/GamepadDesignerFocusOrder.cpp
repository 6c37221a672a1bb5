/*
 * Finds the primary control in the list and returns the id of its direct neighbour, without
 * wrapping round at either end.
 */
#include "designer/GamepadDesignerFocusOrder.h"

#include <algorithm>

namespace tavelo {

std::optional<GamepadControlIdentity> nextFocusedControl(const std::vector<GamepadResolvedControl>& controls,
                                                         const GamepadDesignerSelection& selection,
                                                         bool forward) {
    const auto current = selection.isActive && selection.primary
                             ? std::find_if(controls.begin(), controls.end(),
                                            [&](const GamepadResolvedControl& control) {
                                                return control.id == *selection.primary;
                                            })
                             : controls.end();
    // end() covers an inactive selection, no primary, and a primary that is not in the list, so a
    // stale primary also restarts at the front.
    if (current == controls.end()) {
        if (forward && !controls.empty())
            return controls.front().id;
        return std::nullopt;
    }
    // The end test comes first because end() must not be dereferenced.
    if (forward)
        return std::next(current) == controls.end() ? std::nullopt : std::optional(std::next(current)->id);
    return current == controls.begin() ? std::nullopt : std::optional(std::prev(current)->id);
}

}  // namespace tavelo
