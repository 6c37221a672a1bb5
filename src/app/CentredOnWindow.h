#pragma once

class QWidget;

namespace tavelo {

// Keeps `sheet` centred on `window`, frames and all, as far as the usable area of the sheet's screen allows:
// as it shows, once its own frame has come, and whenever the window moves or is resized while it shows. The
// window manager places a window some time after it first shows, which may be after the sheet has shown
// (the setup guide opens on the next turn of the event loop after its window). A move of the sheet's own is
// left alone until its window moves.
void keepCentredOnWindow(QWidget& sheet, QWidget& window);

}  // namespace tavelo
