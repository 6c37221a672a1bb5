#pragma once

#include <memory>

#include "output/InputEventPoster.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// Picks the keyboard and pointer back-end at start-up: the uinput devices, else XTest on the X display.
// The failure names both reasons and how to grant access (the uinput module and the udev rule shipped in
// packaging/). Called again when the user asks to re-check access.
Result<std::shared_ptr<InputEventPoster>> selectInputEventPoster();

}  // namespace tavelo
