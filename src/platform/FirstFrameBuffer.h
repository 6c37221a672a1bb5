#pragma once

#include <QSize>

class QBackingStore;
class QImage;

namespace tavelo {

// The back buffer of a window on X11 made at `size` now, rather than in the middle of painting the first
// frame: the image that frame will be painted into. Null on other platforms, and where the buffer is not
// one plain image yet (under a scale factor, until the first frame begins).
const QImage* sizedX11BackBuffer(QBackingStore& store, QSize size);

// For a window just shown: sizes its back buffer, and has the kernel give the buffer its memory on a
// short-lived thread while the window lays out, in one call instead of a fault a page as the first frame's
// background is filled (3.5 MB at the main window's size, a third of that frame's time in a virtual
// machine). Where there is no such buffer nothing is done: only the time differs.
void prepareFirstFrameBuffer(QBackingStore& store, QSize size);

}  // namespace tavelo
