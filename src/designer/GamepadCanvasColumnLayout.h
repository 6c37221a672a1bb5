#pragma once

#include <QPointF>
#include <QSizeF>

namespace tavelo {

constexpr double kMinimumCanvasZoom = 0.5;
constexpr double kMaximumCanvasZoom = 2.25;

// A stored zoom as the canvas uses it: within 0.5...2.25, 1 when not finite.
double clampedCanvasZoom(double zoom);

// How the canvas column fits the keypad canvas into the space it has and zooms it: plain arithmetic redone
// on every layout pass. Canvas points are the document's; view points the window's.
struct GamepadCanvasColumnLayout {
    static constexpr double minimumAvailableSide = 160;  // view points
    static constexpr double minimumFitScale = 0.001;

    QSizeF canvas;            // canvas points
    QSizeF available;         // view points, each side at least 160
    double fitScale = 1;      // the scale that fits the canvas into the available size, at least 0.001
    double zoom = 1;          // the zoom in use, 0.5...2.25
    double displayScale = 1;  // fitScale × zoom: view points per canvas point
    QSizeF scaledCanvas;      // the canvas in view points
    QSizeF contentSize;       // the scroll content: the larger of the available and scaled sizes per side

    // `zoom` is clamped here (clampedCanvasZoom); the stored value stays as it is.
    static GamepadCanvasColumnLayout make(QSizeF canvas, QSizeF offered, double zoom);

    // Where the canvas's top-left corner lies in the scroll content: centred while it fits.
    QPointF canvasOrigin() const;
    // The scroll position that keeps the canvas point under `viewportPoint` (view points from the scroll
    // area's top-left corner) in place when the layout changes from `before` to this one.
    QPointF scrollKeeping(const GamepadCanvasColumnLayout& before, QPointF scrollBefore,
                          QPointF viewportPoint) const;
};

}  // namespace tavelo
