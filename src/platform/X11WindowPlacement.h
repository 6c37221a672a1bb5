#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <optional>

class QScreen;
class QWindow;

namespace tavelo {

// Where the X server has a top-level window's client area now, in the application's device-independent
// coordinates. Qt's own record can lag behind it: a compositor that places an X11 window after mapping it
// (Weston's window manager for Xwayland) moves the window's frame without telling the client, so Qt keeps
// the place the window started at. Empty off X11, before the window is created, or when the server does
// not answer.
std::optional<QPoint> x11WindowOrigin(const QWindow& window);
// The same in the X server's device pixels.
std::optional<QPoint> x11WindowOriginPixels(const QWindow& window);

// The frame the window manager has put around a top-level window, in device pixels, as it tells it
// (_NET_FRAME_EXTENTS): exact where Qt's own margins, rounded to whole points, are not at a scale such as
// 1.5. Empty off X11, before the window manager told it, or when the server does not answer.
std::optional<QMargins> x11FrameExtents(const QWindow& window);

// The part of `screen` windows may take, in the application's device-independent coordinates: its
// available geometry, less, on Xwayland under a window manager that tells nothing of its panel (Weston's,
// whose X server reports the whole screen as available), the room that panel takes along the top.
QRect usableScreenArea(const QScreen& screen);

// Asks the window manager to leave a top-level window out of taskbars and pagers
// (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER), as a popover beside its own window is no window of its own
// to switch to. For a window not shown: the window manager reads the state as it maps the window and drops
// it once the window is hidden, so it is asked before every show. Silent off X11.
void x11SkipTaskbar(const QWindow& window);

// Whether the X server is Xwayland: its window manager is then the Wayland compositor's, which may open a
// window it manages wherever it likes rather than where the window asks (Weston opens every tool window
// at its parent's corner).
bool x11ServerIsXwayland();

// Whether the X11 window manager tells its windows their frames (_NET_FRAME_EXTENTS among what it says it
// supports). Weston's window manager for Xwayland tells neither the frames nor the area its panel takes.
bool x11WindowManagerTellsFrames();

}  // namespace tavelo
