#pragma once

#include <QPoint>
#include <optional>

class QWindow;

namespace tavelo {

// Where the X server has a top-level window's client area now, in the application's device-independent
// coordinates. Qt's own record can lag behind it: a compositor that places an X11 window after mapping it
// (Weston's window manager for Xwayland) moves the window's frame without telling the client, so Qt keeps
// the place the window started at. Empty off X11, before the window is created, or when the server does
// not answer.
std::optional<QPoint> x11WindowOrigin(const QWindow& window);

// Whether the X server is Xwayland: its window manager is then the Wayland compositor's, which may open a
// window it manages wherever it likes rather than where the window asks (Weston opens every tool window
// at its parent's corner).
bool x11ServerIsXwayland();

// Whether the X11 window manager tells its windows their frames (_NET_FRAME_EXTENTS among what it says it
// supports). Weston's window manager for Xwayland tells neither the frames nor the area its panel takes.
bool x11WindowManagerTellsFrames();

}  // namespace tavelo
