#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <memory>

#include "output/InputEventPoster.h"
#include "output/linux/UinputDevice.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The keyboard and pointer back-end chosen at start-up.
struct InputEventPosterChoice {
    std::shared_ptr<InputEventPoster> poster;
    // What is used instead of the uinput devices and why, in one line for the terminal ("Keys and pointer
    // go through XTest on :0 (no access to /dev/uinput)"); empty when the uinput devices are used.
    QString fallbackNote;
};

// Where the selection looks: the uinput node and the session's environment (DISPLAY for XTest, and the
// session type, which decides whether XTest reaches every application).
struct InputEventPosterSources {
    QString uinputPath = QString::fromLatin1(UinputDevice::defaultPath);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// Picks the keyboard and pointer back-end at start-up: the uinput devices, else XTest on the X display.
// The failure names both reasons and how to grant access (the uinput module and the udev rule shipped in
// packaging/). Called again when the user asks to re-check access.
Result<InputEventPosterChoice> selectInputEventPoster(const InputEventPosterSources& sources = {});

// The uinput devices alone: what a re-check tries while the chosen back-end reaches only some
// applications (XTest in a Wayland session).
Result<std::shared_ptr<InputEventPoster>> selectUinputEventPoster(
    const InputEventPosterSources& sources = {});

}  // namespace tavelo
