#pragma once

#include "output/kernel/ProbeLog.h"

namespace tavelo {

// Creates the uhid gamepad through the real back-end, drives it the way the server does and checks what
// the kernel's HID parser makes of it on evdev and joydev: identity, buttons, hat, axes and their ranges,
// every button, the eight hat directions and centre, both sticks and triggers, and the device going away.
void checkGamepad(ProbeLog& log);

}  // namespace tavelo
