/*
 * Turns a drag of the corner-radius handle into a radius, writes it to a layout, and places the
 * handle for the radius a layout has. Radii are canvas points while drags and handle distances are
 * view points, so the display scale converts between them.
 */
#include "designer/GamepadCornerRounding.h"

#include <algorithm>
#include <cmath>

#include "designer/DesignerGeometry.h"
#include "model/render/GamepadControlFaceLayout.h"

namespace tavelo {

namespace {

// At one half, a drag of one canvas point both right and down adds one point of radius.
constexpr double kDragRate = 0.5;            // radius points per point of diagonal pointer travel
constexpr double kSameRadius = 0.001;        // points
constexpr double kHandleInset = 13;          // view points from the top-leading corner, at least
constexpr double kHandleEdgeClearance = 10;  // view points from the trailing and bottom edges

bool hasCorners(GamepadButtonShapeStyle shape) {
    return shape != GamepadButtonShapeStyle::polygon && shape != GamepadButtonShapeStyle::star;
}

double mean(const GamepadCornerRadii& r) {
    return (r.topLeading + r.topTrailing + r.bottomTrailing + r.bottomLeading) * 0.25;
}

}  // namespace

std::optional<double> defaultCornerRadius(GamepadButtonShapeStyle shape, QSizeF size) {
    if (!hasCorners(shape))
        return std::nullopt;
    // The default layout stands in for the control's own, so stored radii have no part in the
    // answer.
    return GamepadControlFaceLayout::cornerRadii(shape, size, GamepadButtonCustomization::defaultValue())
        .topLeading;
}

double cornerRadiusCap(QSizeF size) {
    const double half = std::min(size.width(), size.height()) / 2;
    return half > 0 ? half : 0;
}

double currentCornerRadius(GamepadButtonShapeStyle shape, QSizeF size,
                           const GamepadButtonCustomization& layout) {
    return mean(GamepadControlFaceLayout::cornerRadii(shape, size, layout));
}

double draggedCornerRadius(double startRadius, QPointF translation, double displayScale, double cap) {
    const double k = effectiveDisplayScale(displayScale);
    // At scale 2, a drag of (10, 6) from radius 4 gives 16 * 0.5 / 2 + 4 = 8.
    double radius = (translation.x() + translation.y()) * kDragRate / k + startRadius;
    // Written as a negation so that NaN also becomes 0.
    if (!(radius > 0))
        radius = 0;
    return std::min(radius, cap);
}

void applyUniformCornerRadius(GamepadButtonCustomization& layout, GamepadButtonShapeStyle shape,
                              double radius, double defaultRadius) {
    if (GamepadButtonCustomization::isRoundShape(shape))
        layout.shape = shape;
    layout.cornerRadius.reset();
    // Back at the default, the layout stores no radii and follows its shape again.
    if (std::abs(radius - defaultRadius) < kSameRadius)
        layout.cornerRadii.reset();
    else
        layout.cornerRadii = GamepadCornerRadii::uniform(radius);
}

QPointF cornerRadiusHandlePosition(GamepadButtonShapeStyle shape, QSizeF size,
                                   const GamepadButtonCustomization& layout, double displayScale) {
    // One view point in canvas points: at scale 2 it is 0.5, which makes the inset of 13 view
    // points 6.5.
    const double hairline = 1 / effectiveDisplayScale(displayScale);
    double r = std::min(currentCornerRadius(shape, size, layout), std::min(size.width(), size.height()) / 2);
    r = std::max(r, kHandleInset * hairline);
    // The edge clearance comes last and wins over the inset, per axis. A square-cornered 100 by 20
    // control at scale 1 has r = 13 and its handle at (13, 10), off the diagonal.
    return QPointF(std::min(r, size.width() - kHandleEdgeClearance * hairline),
                   std::min(r, size.height() - kHandleEdgeClearance * hairline));
}

}  // namespace tavelo
