#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorGridSettings.h"

// The editor grid as the designer uses it: the settings read from a document, snapping a frame's centre
// to the grid, and where the grid lines fall. Canvas points unless a line says view points.
namespace tavelo {

// The grid settings of the document's design metadata, normalised (grid size 4...128, tolerance 0...32);
// without design metadata: grid hidden, snap to grid off, snap to objects on, size 16, tolerance 6.
GamepadEditorGridSettings designerGridSettings(const GamepadCustomization& document);

// The frame moved so its centre lies on the nearest grid point (halves away from zero), then kept inside
// the canvas (a frame larger than the canvas ends at 0). The grid size counts as at least 1.
QRectF snapFrameToGrid(const QRectF& frame, double gridSize, QSizeF canvas);

// Where the grid lines of the canvas view lie, in view points: every step (the grid size times the
// display scale, at least 4 view points) from 0 up to and including the view's width and height.
struct GamepadGridLinePositions {
    std::vector<double> verticalXs;
    std::vector<double> horizontalYs;
};
GamepadGridLinePositions gridLinePositions(double gridSize, double displayScale, QSizeF canvas);

}  // namespace tavelo
