/*
 * Turns a control's shape, size, icon and label into the numbers and paths its face is drawn from.
 * The functions hold no state and work from their arguments, so they can be called in any order.
 * An outline goes through faceShape, which hands the rectangle family to cornerRadii and then to
 * continuousRoundedRect. Most other sizes are fractions of the face's sides, with floors or
 * fallbacks so that tiny faces stay legible.
 */
#include "model/render/GamepadControlFaceLayout.h"

#include <algorithm>
#include <cmath>

#include "design/ContinuousCorners.h"
#include "model/GamepadRegularPolygonButtonShape.h"
#include "model/GamepadStarButtonShape.h"
#include "protocol/coding/TextRules.h"

namespace tavelo::GamepadControlFaceLayout {

namespace {

constexpr double roundedRectangleRadius = 6;
constexpr int starPoints = 5;
constexpr double starInnerRadiusRatio = 0.45;
constexpr int polygonSides = 3;
constexpr int shortLabelLength = 3;  // user-perceived characters; shorter labels are set large
constexpr double minimumIconSize = 12;

double shorterSide(QSizeF size) {
    return std::min(size.width(), size.height());
}

}  // namespace

// The layout's overrides are tried before the shape is looked at, the four separate radii ahead of
// the single one, so a circle with a corner radius of 4 gets corners of 4. Without overrides a 120
// × 40 capsule gets 20 at each corner.
GamepadCornerRadii cornerRadii(GamepadButtonShapeStyle shape, QSizeF size,
                               const GamepadButtonCustomization& layout) {
    if (const auto& radii = layout.cornerRadii)
        return GamepadCornerRadii::sanitized(radii->topLeading, radii->topTrailing, radii->bottomTrailing,
                                             radii->bottomLeading);
    if (const auto& radius = layout.cornerRadius)
        return GamepadCornerRadii::sanitized(*radius, *radius, *radius, *radius);
    double base = roundedRectangleRadius;
    switch (shape) {
        case GamepadButtonShapeStyle::rectangle:
            base = 0;
            break;
        case GamepadButtonShapeStyle::capsule:
        case GamepadButtonShapeStyle::circle:
        case GamepadButtonShapeStyle::ellipse:
            base = shorterSide(size) / 2;
            break;
        case GamepadButtonShapeStyle::roundedRectangle:
        // Polygons and stars keep the rounded rectangle's 6, but faceShape returns their paths
        // before it asks for radii, so the value does not affect their outline.
        case GamepadButtonShapeStyle::polygon:
        case GamepadButtonShapeStyle::star:
            break;
    }
    return GamepadCornerRadii::sanitized(base, base, base, base);
}

QPainterPath continuousRoundedRect(const QRectF& rect, const GamepadCornerRadii& radii) {
    return ContinuousCorners::roundedRect(rect, radii.topLeading, radii.topTrailing, radii.bottomTrailing,
                                          radii.bottomLeading);
}

QPainterPath faceShape(GamepadButtonShapeStyle shape, const QRectF& rect,
                       const GamepadButtonCustomization& layout) {
    // The rectangle family is listed case by case with no default, so a compiler that warns about
    // unhandled enumerators points here when a style is added.
    switch (shape) {
        case GamepadButtonShapeStyle::star:
            return GamepadStarButtonShape{starPoints, starInnerRadiusRatio}.path(rect);
        case GamepadButtonShapeStyle::polygon:
            return GamepadRegularPolygonButtonShape{polygonSides}.path(rect);
        case GamepadButtonShapeStyle::roundedRectangle:
        case GamepadButtonShapeStyle::rectangle:
        case GamepadButtonShapeStyle::capsule:
        case GamepadButtonShapeStyle::circle:
        case GamepadButtonShapeStyle::ellipse:
            break;
    }
    return continuousRoundedRect(rect, cornerRadii(shape, rect.size(), layout));
}

bool showsButtonLabel(bool showsButtonLabels, const std::optional<GamepadControlIcon>& icon,
                      const QString& label) {
    if (!showsButtonLabels)
        return false;
    // Just a centred icon can push a label out, since the other placements move the two apart or
    // put the icon behind. With a centred icon, "Start" is dropped and "A" stays.
    const bool replacedByIcon = icon && icon->placement == GamepadControlIconPlacement::center &&
                                text::graphemeCount(label) >= shortLabelLength;
    return !replacedByIcon;
}

// Shares its threshold with showsButtonLabel, so a label that stays with a centred icon is one set
// in heading32.
Geist::TypographyToken buttonLabelTypography(const QString& label) {
    return text::graphemeCount(label) < shortLabelLength ? Geist::TypographyToken::heading32
                                                         : Geist::TypographyToken::button16;
}

// The label moves away from the icon, so each sign here is the opposite of the one in iconOffset.
// On a face 100 wide with a leading icon, the label moves 11 right and the icon 20 left, which
// puts their centres 31 apart. Change the two functions together.
QPointF buttonLabelOffset(const std::optional<GamepadControlIcon>& icon, QSizeF size) {
    if (!icon)
        return {};
    switch (icon->placement) {
        case GamepadControlIconPlacement::leading:
            return {0.11 * size.width(), 0};
        case GamepadControlIconPlacement::trailing:
            return {-0.11 * size.width(), 0};
        case GamepadControlIconPlacement::top:
            return {0, 0.15 * size.height()};
        case GamepadControlIconPlacement::bottom:
            return {0, -0.15 * size.height()};
        case GamepadControlIconPlacement::center:
        case GamepadControlIconPlacement::background:
            break;
    }
    return {};
}

QPointF iconOffset(GamepadControlIconPlacement placement, QSizeF size) {
    switch (placement) {
        case GamepadControlIconPlacement::leading:
            return {-0.2 * size.width(), 0};
        case GamepadControlIconPlacement::trailing:
            return {0.2 * size.width(), 0};
        case GamepadControlIconPlacement::top:
            return {0, -0.18 * size.height()};
        case GamepadControlIconPlacement::bottom:
            return {0, 0.18 * size.height()};
        case GamepadControlIconPlacement::center:
        case GamepadControlIconPlacement::background:
            break;
    }
    return {};
}

// An 80 × 50 face at scale 1 gives 17, while an 80 × 30 face gives 10.2 and is raised to 12. The
// floor comes after the icon's own scale, so a small scale cannot shrink the icon below it.
double iconSize(QSizeF size, double iconScale) {
    const double s = shorterSide(size) * 0.34 * iconScale;
    // `!(s > minimum)` also catches not-a-number.
    return s > minimumIconSize ? s : minimumIconSize;
}

// The order of the tests matters: text that fits returns 1 even when both widths are 0, and past
// the second test the divisor and the available width are positive. The negated comparisons send
// not-a-number to a plain result instead of into the division. Text 200 wide in 150 gets 0.75; in
// 80 it would get 0.4, so a minimum of 0.55 wins.
double fittingScale(double naturalWidth, double availableWidth, double minimumScale) {
    if (!(naturalWidth > availableWidth))
        return 1;
    if (!(availableWidth > 0))
        return minimumScale;
    return std::max(availableWidth / naturalWidth, minimumScale);
}

// The ring and knob follow the shorter side but the label follows the height, so a tall face moves
// the label clear of the ring: at 100 × 200 the ring reaches 35 below the centre and the label
// sits 68 below it.
JoystickMetrics joystickMetrics(QSizeF size) {
    const double side = shorterSide(size);
    JoystickMetrics metrics;
    metrics.ringDiameter = 0.7 * side;
    metrics.knobDiameter = 0.34 * side;
    metrics.labelTypography =
        side <= 88 ? Geist::TypographyToken::button12 : Geist::TypographyToken::button14;
    metrics.labelOffsetY = 0.34 * size.height();
    return metrics;
}

TrackpadMetrics trackpadMetrics(QSizeF size) {
    const double side = shorterSide(size);
    TrackpadMetrics metrics;
    // The floors take over on small pads: the outline radius stays at 5 for sides under 62.5, and
    // the symbol at 12 for sides under about 67.
    metrics.outlineRadius = std::max(0.08 * side, 5.0);
    metrics.symbolSize = std::max(0.18 * side, minimumIconSize);
    // The label's style depends on the width, not the shorter side, because the label runs across
    // the pad: a low pad 200 wide still gets button14.
    metrics.labelTypography =
        size.width() <= 96 ? Geist::TypographyToken::button12 : Geist::TypographyToken::button14;
    metrics.scrollMarksSize = QSizeF(0.34 * size.width(), 5);
    metrics.scrollMarksOffsetY = 0.36 * size.height();
    return metrics;
}

std::pair<QRectF, QRectF> trackpadScrollMarkRects(QPointF center, QSizeF frameSize, double spacing) {
    // Each mark gets half of what the gap leaves: a frame 34 wide with spacing 7 gives marks 13.5
    // wide, the second starting 20.5 from the left. A frame narrower than the gap gives marks of
    // zero width rather than negative ones.
    const double markWidth = std::max((frameSize.width() - spacing) / 2, 0.0);
    const double top = center.y() - frameSize.height() / 2;
    const double left = center.x() - frameSize.width() / 2;
    const QRectF first(left, top, markWidth, frameSize.height());
    const QRectF second(left + markWidth + spacing, top, markWidth, frameSize.height());
    return {first, second};
}

Geist::TypographyToken designerLabelTypography(GamepadCustomControlKind kind, QSizeF size) {
    // Buttons and triggers keep this limit. The limits are inclusive, so a joystick 72 wide still
    // gets button12.
    double smallUpTo = 44;
    switch (kind) {
        case GamepadCustomControlKind::joystick:
            smallUpTo = 72;
            break;
        case GamepadCustomControlKind::trackpad:
            smallUpTo = 96;
            break;
        case GamepadCustomControlKind::button:
        case GamepadCustomControlKind::trigger:
            break;
    }
    return size.width() <= smallUpTo ? Geist::TypographyToken::button12 : Geist::TypographyToken::button14;
}

DesignerAnalogStrokes designerAnalogStrokes(double hairline) {
    // A hairline that is zero, negative or not finite counts as 1, so the lines keep a usable
    // width.
    const double h = std::isfinite(hairline) && hairline > 0 ? hairline : 1;
    // The values are positional and must follow the field order of DesignerAnalogStrokes. At a
    // hairline of 1 they are 1, 10, 9, 5 and 7; at 0.25 the floors give 0.25, 5, 5, 3 and 4.
    return {h, std::max(10 * h, 5.0), std::max(9 * h, 5.0), std::max(5 * h, 3.0), std::max(7 * h, 4.0)};
}

FaceShadow designerSelectionShadow(double shadowStrength) {
    const double strength = std::isfinite(shadowStrength) ? shadowStrength : 0;
    // The blur has a floor but the opacity and offset do not: strength 0 gives a fully transparent
    // shadow with radius 1.25, and strength 2 gives opacity 0.24, radius 10 and 6 down.
    return {GamepadRGBAColor{0, 0, 0, strength * 0.12}, std::max(strength, 0.25) * 5, 0, strength * 3};
}

}  // namespace tavelo::GamepadControlFaceLayout
