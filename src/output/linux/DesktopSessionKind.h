#pragma once

#include <QProcessEnvironment>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The kind of graphical session the helper runs in, as its environment tells it.
enum class DesktopSessionKind : quint8 { none, x11, wayland };

template <>
struct EnumTraits<DesktopSessionKind> {
    static constexpr std::array<EnumCase<DesktopSessionKind>, 3> cases{{
        {DesktopSessionKind::none, "none"},
        {DesktopSessionKind::x11, "x11"},
        {DesktopSessionKind::wayland, "wayland"},
    }};
};
static_assert(enumTableIsInOrder<DesktopSessionKind>());

// XDG_SESSION_TYPE when it says "wayland" or "x11" (the login manager's word for the session); otherwise a
// set WAYLAND_DISPLAY means Wayland, a set DISPLAY X11, neither no session.
DesktopSessionKind desktopSessionKind(const QProcessEnvironment& environment);

// Whether XTest on the X display reaches the applications the user types into. In a Wayland session it
// reaches only the older X11 applications that run through XWayland, never the native Wayland ones, so
// it must not count as input access there.
bool xtestReachesEveryApplication(DesktopSessionKind session);

}  // namespace tavelo
