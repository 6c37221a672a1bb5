/*
 * Computes the scale, size and centring of the zoomed canvas, and the scroll position that holds a
 * point still when the zoom changes. Later fields in make build on earlier ones, so their order
 * matters.
 */
#include "designer/GamepadCanvasColumnLayout.h"

#include <algorithm>
#include <cmath>

namespace tavelo {

double clampedCanvasZoom(double zoom) {
    // Infinity gives 1 as well, not the largest zoom.
    return std::isfinite(zoom) ? std::clamp(zoom, kMinimumCanvasZoom, kMaximumCanvasZoom) : 1.0;
}

GamepadCanvasColumnLayout GamepadCanvasColumnLayout::make(QSizeF canvas, QSizeF offered, double zoom) {
    GamepadCanvasColumnLayout layout;
    layout.canvas = QSizeF(std::max(canvas.width(), 1.0), std::max(canvas.height(), 1.0));
    layout.available = QSizeF(std::max(offered.width(), minimumAvailableSide),
                              std::max(offered.height(), minimumAvailableSide));
    // The tighter side decides: an 800 by 400 canvas in 400 by 160 fits at min(0.5, 0.4) = 0.4.
    layout.fitScale = std::max(std::min(layout.available.width() / layout.canvas.width(),
                                        layout.available.height() / layout.canvas.height()),
                               minimumFitScale);
    layout.zoom = clampedCanvasZoom(zoom);
    layout.displayScale = layout.fitScale * layout.zoom;
    layout.scaledCanvas = layout.canvas * layout.displayScale;
    layout.contentSize = QSizeF(std::max(layout.available.width(), layout.scaledCanvas.width()),
                                std::max(layout.available.height(), layout.scaledCanvas.height()));
    return layout;
}

QPointF GamepadCanvasColumnLayout::canvasOrigin() const {
    return QPointF((contentSize.width() - scaledCanvas.width()) / 2,
                   (contentSize.height() - scaledCanvas.height()) / 2);
}

QPointF GamepadCanvasColumnLayout::scrollKeeping(const GamepadCanvasColumnLayout& before,
                                                 QPointF scrollBefore, QPointF viewportPoint) const {
    // Undoes the old layout to find the canvas point, then places it in the new one. The result is
    // not limited to the scroll range and can be negative.
    const QPointF canvasPoint = (scrollBefore + viewportPoint - before.canvasOrigin()) / before.displayScale;
    return canvasOrigin() + canvasPoint * displayScale - viewportPoint;
}

}  // namespace tavelo
