#pragma once

#include <vector>

#include "editor/GamepadEditorComponentItem.h"
#include "model/GamepadCustomization.h"

namespace tavelo {

// The rows of the Layers list in layer order, the first drawn first: the ten built-in controls (hidden ones
// too) while any of them is visible, then the custom controls. `labels` gives a built-in button's recorded
// shortcut text, the fallback of its face label.
std::vector<GamepadEditorComponentItem> componentItems(const GamepadCustomization& document,
                                                       const GamepadCustomization::LabelProvider& labels);

}  // namespace tavelo
