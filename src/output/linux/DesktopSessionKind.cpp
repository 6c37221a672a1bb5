/*
 * Classifies the session from environment variables alone: a recognised XDG_SESSION_TYPE wins, and
 * the display variables are consulted only without one.
 */
#include "output/linux/DesktopSessionKind.h"

namespace tavelo {

DesktopSessionKind desktopSessionKind(const QProcessEnvironment& environment) {
    const QString declared = environment.value(QStringLiteral("XDG_SESSION_TYPE")).trimmed().toLower();
    if (declared == QLatin1String("wayland"))
        return DesktopSessionKind::wayland;
    if (declared == QLatin1String("x11"))
        return DesktopSessionKind::x11;
    // Tested before DISPLAY because a Wayland session running XWayland usually sets both.
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return DesktopSessionKind::wayland;
    if (!environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return DesktopSessionKind::x11;
    return DesktopSessionKind::none;
}

bool xtestReachesEveryApplication(DesktopSessionKind session) {
    return session != DesktopSessionKind::wayland;
}

}  // namespace tavelo
