#pragma once

#include <QString>
#include <memory>

#include "output/InputEventPoster.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The keyboard and pointer back-end chosen at start-up.
struct InputEventPosterChoice {
    std::shared_ptr<InputEventPoster> poster;
    // What is used instead of the uinput devices and why, in one line for the terminal ("Keys and pointer
    // go through XTest on :0 (no access to /dev/uinput)"); empty when the uinput devices are used.
    QString fallbackNote;
};

// Picks the keyboard and pointer back-end at start-up: the uinput devices, else XTest on the X display.
// The failure names both reasons and how to grant access (the uinput module and the udev rule shipped in
// packaging/). Called again when the user asks to re-check access.
Result<InputEventPosterChoice> selectInputEventPoster();

}  // namespace tavelo
