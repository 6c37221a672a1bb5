#pragma once

#include "output/kernel/ProbeLog.h"

namespace tavelo {

// Creates the uinput keyboard and pointer through the real back-end, drives them through the injectors
// the server uses and checks what evdev reports: the devices' identity and codes, a tap with modifiers,
// held keys sharing a modifier, relative motion, buttons, the wheels, and the devices going away.
void checkKeyboardAndPointer(ProbeLog& log);

}  // namespace tavelo
