#pragma once

#include <QMargins>
#include <QSize>

class QScrollArea;
class QWidget;

namespace tavelo {

// Windows on small screens (a laptop at 200% has 960x600 points to give): a window opens no larger than
// the screen's usable area and can be made as small as that area, and where its content needs more room
// than the screen has, the content scrolls, so every button stays reachable.

// `wanted` cut to `available` less the window's frame.
QSize sizeOnScreen(const QSize& wanted, const QSize& available, const QMargins& frame = {});

// The window's frame as the window manager gave it (none before it did), in the whole points that cover its
// pixels, or, on Xwayland under a window manager that never tells, room for a title bar.
QMargins windowFrame(const QWidget& window);

// `content` in a frameless, transparent scroll area: it fills the area while the area is at least
// `contentMinimum`, and scrolls where the area is smaller.
QScrollArea* scrollingWhenSmaller(QWidget* content, const QSize& contentMinimum);

// Sets the window's minimum and size from `minimum` and `wanted`, each cut to the usable area of the
// screen the window is on (`usableScreenArea`), and keeps the window on that area from then on: each time it
// shows, once the window manager has given it its frame (the frame's margins read 0 until some time after the
// window is mapped) and whenever it goes to another screen, the window and its `minimum` are cut to the
// usable area less the frame and the window is moved, frame and all, onto that area, to the pixel. A
// maximised or full-screen window is left to the window manager.
void fitToScreen(QWidget& window, const QSize& wanted, const QSize& minimum);

}  // namespace tavelo
