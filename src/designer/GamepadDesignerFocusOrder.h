#pragma once

#include <optional>
#include <vector>

#include "designer/GamepadDesignerSelection.h"
#include "model/GamepadResolvedControl.h"

namespace tavelo {

// Where Tab (`forward`) or Shift+Tab takes the keyboard focus among the canvas's controls, which it walks
// in drawing order: the focus is on the selection's primary control, and the control it moves to becomes
// the selection. With nothing selected Tab starts at the first control; none means the focus leaves the
// canvas (past the last control, before the first, or Shift+Tab with nothing selected).
std::optional<GamepadControlIdentity> nextFocusedControl(const std::vector<GamepadResolvedControl>& controls,
                                                         const GamepadDesignerSelection& selection,
                                                         bool forward);

}  // namespace tavelo
