#pragma once

#include <QUuid>
#include <map>

#include "output/MacControlOutputBinding.h"
#include "output/MacKeyBinding.h"
#include "protocol/GameButton.h"
#include "server/input/ProfileBindingTables.h"

namespace tavelo {

// What each button produces: its keyboard shortcut, or its whole output (shortcut and gamepad buttons).
// A button without an entry has no binding of that kind.
using KeyBindingTable = std::map<GameButton, MacKeyBinding>;
using OutputBindingTable = std::map<GameButton, MacControlOutputBinding>;

// The same tables kept for every setup, keyed by the setup's identifier; copies share them until one changes.
using ProfileKeyBindingTables = ProfileBindingTables<KeyBindingTable>;
using ProfileOutputBindingTables = ProfileBindingTables<OutputBindingTable>;

// An output binding with neither a keyboard part nor gamepad buttons produces nothing; laid over a
// table it removes the button's entry instead of staying in it.
inline bool isEmptyOutputBinding(const MacControlOutputBinding& binding) {
    return !binding.keyboard && binding.gamepadButtons.empty();
}

}  // namespace tavelo
