#include "designer/GamepadGridSnapping.h"

#include <algorithm>
#include <cmath>

#include "designer/DesignerGeometry.h"

namespace tavelo {

namespace {

constexpr double kMinimumGridStep = 4;  // view points between two drawn lines
// A canvas this many steps wide is drawn with no more lines; keeps a tiny step on a huge canvas bounded.
constexpr std::size_t kMaximumGridLines = 4096;

std::vector<double> linesUpTo(double extent, double step) {
    std::vector<double> positions;
    if (!(extent >= 0) || !std::isfinite(extent))
        return positions;
    for (std::size_t i = 0; i < kMaximumGridLines; ++i) {
        const double at = double(i) * step;
        if (at > extent)
            break;
        positions.push_back(at);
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
    const double x = std::min(std::max(cx - f.width() / 2, 0.0), std::max(canvas.width() - f.width(), 0.0));
    const double y =
        std::min(std::max(cy - f.height() / 2, 0.0), std::max(canvas.height() - f.height(), 0.0));
    return QRectF(x, y, f.width(), f.height());
}

GamepadGridLinePositions gridLinePositions(double gridSize, double displayScale, QSizeF canvas) {
    const double k = effectiveDisplayScale(displayScale);
    const double step = std::max(gridSize * k, kMinimumGridStep);
    if (!std::isfinite(step))
        return {};
    return {linesUpTo(canvas.width() * k, step), linesUpTo(canvas.height() * k, step)};
}

}  // namespace tavelo
