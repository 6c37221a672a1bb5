#pragma once

#include <QString>

#include "app/InputDeviceAccessProbe.h"

namespace tavelo {

// The permission cards' texts: what this computer lets the helper do, and what is missing.
struct MacOnboardingPermissionRules {
    // Keys and pointer: whether the server can post to every application (`trusted`); else, when they
    // reach only older X11 applications, that; else why /dev/uinput stops it.
    static QString inputAccessSubtitle(bool trusted, bool onlyX11Applications, InputDeviceAccess uinput);
    static QString gamepadSubtitle(InputDeviceAccess uhid);
    // The port the helper listens on (the preferred one while it does not run).
    static QString localNetworkSubtitle(quint16 port);
    // Whether the commands that grant access still have something to do.
    static bool needsGrant(const InputDeviceAccessState& state);
};

}  // namespace tavelo
