#pragma once

#include <functional>

#include "model/GamepadCustomization.h"

namespace tavelo {

// A control's layout in a keypad document, addressed by its identity: a built-in control's stored
// customization (or the default), a custom control's own layout.

// Normalised; the default layout for a custom identity no control has.
GamepadButtonCustomization controlLayout(const GamepadCustomization& document,
                                         const GamepadControlIdentity& identity);
// Applies `change` to the control's layout in `document` (not normalised); false, and nothing changed,
// for a custom identity no control has.
bool changeControlLayout(GamepadCustomization& document, const GamepadControlIdentity& identity,
                         const std::function<void(GamepadButtonCustomization&)>& change);

}  // namespace tavelo
