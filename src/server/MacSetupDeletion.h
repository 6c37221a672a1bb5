#pragma once

#include "profiles/GamepadProfileDeletion.h"
#include "server/input/BindingTables.h"

namespace tavelo {

// A deletion of setups as the server keeps it for its undo: the setups' side, and the deleted setups' own
// binding tables, which the server drops with them.
struct MacSetupDeletion {
    GamepadProfileDeletion::Record setups;
    ProfileKeyBindingTables profileKeyBindings;
    ProfileOutputBindingTables profileOutputBindings;
};

}  // namespace tavelo
