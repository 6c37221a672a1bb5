#pragma once

#include <QByteArrayList>
#include <QRect>
#include <optional>

class QWindow;

namespace tavelo::test {

// What the X server and its window manager hold of the application's own windows, read back over the
// application's connection, in the server's device pixels. X11 headers stay in the .cpp: their macros clash
// with Qt's.

// The window's frame where the X server has it: the window grown by the frame its window manager tells
// (_NET_FRAME_EXTENTS), the window alone where it tells none. Empty off X11.
std::optional<QRect> x11FrameGeometry(const QWindow& window);
// The work area the window manager tells (_NET_WORKAREA), else the whole screen.
QRect x11WorkArea();
// The names of the atoms a window's property of type ATOM holds (_NET_WM_STATE, _NET_WM_WINDOW_TYPE).
QByteArrayList x11AtomNames(const QWindow& window, const char* property);
// The window WM_TRANSIENT_FOR names, 0 for none.
quint32 x11TransientFor(const QWindow& window);
// Whether the window is one no window manager handles.
bool x11OverrideRedirect(const QWindow& window);
// Waits until the window manager has handled every request the application has made so far: it is asked,
// after them, to retitle the window's icon (_NET_WM_ICON_NAME), which openbox answers by publishing the
// title it shows (_NET_WM_VISIBLE_ICON_NAME). False when no answer comes within `timeoutMs`.
bool x11WaitForWindowManager(const QWindow& window, int timeoutMs = 5000);

}  // namespace tavelo::test
