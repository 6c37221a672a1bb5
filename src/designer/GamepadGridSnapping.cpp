#include "designer/GamepadGridSnapping.h"

#include <algorithm>
#include <cmath>

#include "designer/DesignerGeometry.h"
#include "model/GamepadCanvasPlacementRules.h"

namespace tavelo {

namespace {

constexpr double kMinimumGridStep = 4;  // view points between two drawn lines
// A canvas this many steps wide is drawn with no more lines; keeps a tiny step on a huge canvas bounded.
constexpr std::size_t kMaximumGridLines = 4096;
// Steps by which a line may miss the far edge through rounding and still count as lying on it.
constexpr double kEdgeTolerance = 1e-9;

// Lines at 0, step, 2 × step, ... up to and including `extent`. The count is worked out once from the
// ratio, so a line that falls on the far edge is not lost to rounding (30 × (12 × 0.59) comes out a hair
// past 360 × 0.59); a line that rounding puts a hair off the edge is placed on the edge itself.
std::vector<double> linesUpTo(double extent, double step) {
    std::vector<double> positions;
    if (!(extent >= 0) || !std::isfinite(extent) || !(step > 0))
        return positions;
    const double lastIndex =
        std::min(std::floor(extent / step + kEdgeTolerance), double(kMaximumGridLines - 1));
    const auto count = std::size_t(lastIndex) + 1;
    positions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        positions.push_back(extent - at <= kEdgeTolerance * step ? extent : at);
    }
    return positions;
}

}  // namespace

GamepadEditorGridSettings designerGridSettings(const GamepadCustomization& document) {
    if (!document.designMetadata)
        return GamepadEditorGridSettings::defaultSettings();
    return document.designMetadata->grid.normalized();
}

QRectF snapFrameToGrid(const QRectF& frame, double gridSize, QSizeF canvas) {
    const double g = std::isfinite(gridSize) ? std::max(gridSize, 1.0) : 1.0;
    const QRectF f = standardizedRect(frame);
    const double cx = std::round(f.center().x() / g) * g;
    const double cy = std::round(f.center().y() / g) * g;
    return frameInsideCanvasPinningOversizedToOrigin(
        QRectF(cx - f.width() / 2, cy - f.height() / 2, f.width(), f.height()), canvas);
}

GamepadGridLinePositions gridLinePositions(double gridSize, double displayScale, QSizeF canvas) {
    const double k = effectiveDisplayScale(displayScale);
    const double step = std::max(gridSize * k, kMinimumGridStep);
    if (!std::isfinite(step))
        return {};
    return {linesUpTo(canvas.width() * k, step), linesUpTo(canvas.height() * k, step)};
}

}  // namespace tavelo
