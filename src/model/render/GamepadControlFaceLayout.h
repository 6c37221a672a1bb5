#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "design/Geist.h"
#include "model/GamepadButtonCustomization.h"
#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadCornerRadii.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadRGBAColor.h"
#include "model/style/GamepadControlIcon.h"

// The geometry of a control face: its outline, where its label and icon sit, their sizes and text
// styles, and the parts of joystick and trackpad faces. Pure rules; the face painter only draws what they
// say. Sizes and offsets are in points of the face, whose origin is its top-left corner, y down.
namespace tavelo::GamepadControlFaceLayout {

// The corners of a face of the rectangle family: the layout's corner radii, else its one corner radius,
// else 6 for a rounded rectangle, 0 for a rectangle and half the shorter side for the round shapes. Never
// negative or non-finite.
GamepadCornerRadii cornerRadii(GamepadButtonShapeStyle shape, QSizeF size,
                               const GamepadButtonCustomization& layout);
// The outline the glow, fill and stroke are drawn in: a five-pointed star (inner ratio 0.45), a triangle,
// or a rectangle with four separately rounded, smooth corners (each radius capped at half the shorter
// side, as a corner cannot be rounder than that).
QPainterPath faceShape(GamepadButtonShapeStyle shape, const QRectF& rect,
                       const GamepadButtonCustomization& layout);
// A rectangle with continuous corners of the given radii, capped as above: the chrome's own outline
// (ContinuousCorners), so faces and the app's surfaces round their corners alike.
QPainterPath continuousRoundedRect(const QRectF& rect, const GamepadCornerRadii& radii);

// ---- Buttons and triggers --------------------------------------------------------------------------------

constexpr double contentPadding = 4;              // on each side of labels and icons
constexpr double buttonLabelMinimumScale = 0.55;  // labels shrink to fit, down to this
constexpr double textIconMinimumScale = 0.5;
constexpr double analogLabelMinimumScale = 0.48;  // joystick and trackpad labels
constexpr double assetPlaceholderOpacity = 0.72;
constexpr double glowOpacity = 0.68;

// Whether a button face shows its label: labels shown, and not a label of 3 or more characters that a
// centred icon replaces.
bool showsButtonLabel(bool showsButtonLabels, const std::optional<GamepadControlIcon>& icon,
                      const QString& label);
// heading32 for labels of fewer than 3 user-perceived characters, else button16.
Geist::TypographyToken buttonLabelTypography(const QString& label);
// Where the label moves from the centre, by the placement of the icon beside it (none: not moved).
QPointF buttonLabelOffset(const std::optional<GamepadControlIcon>& icon, QSizeF size);
// Where the icon moves from the centre.
QPointF iconOffset(GamepadControlIconPlacement placement, QSizeF size);
// The icon's size: the shorter side × 0.34 × the icon's scale, at least 12.
double iconSize(QSizeF size, double iconScale);
// The scale that fits text of `naturalWidth` into `availableWidth`: 1 when it fits, else smaller, but
// never below `minimumScale` (text still too wide is cut short with an ellipsis).
double fittingScale(double naturalWidth, double availableWidth, double minimumScale);

// ---- Joysticks ------------------------------------------------------------------------------------------

struct JoystickMetrics {
    double ringDiameter = 0;  // the outer ring, 0.7 × the shorter side
    double knobDiameter = 0;  // the knob at rest, 0.34 × the shorter side
    Geist::TypographyToken labelTypography = Geist::TypographyToken::button14;
    double labelOffsetY = 0;  // below the centre, 0.34 × the height
};
JoystickMetrics joystickMetrics(QSizeF size);

// ---- Trackpads ------------------------------------------------------------------------------------------

struct TrackpadMetrics {
    double outlineRadius = 0;  // also the inset of the outline from every edge
    double symbolSize = 0;     // the pointer symbol
    Geist::TypographyToken labelTypography = Geist::TypographyToken::button14;
    double rowSpacing = 9;          // between the symbol and the label
    QSizeF scrollMarksSize;         // both marks and the gap between them
    double scrollMarksOffsetY = 0;  // below the centre
};
TrackpadMetrics trackpadMetrics(QSizeF size);
constexpr double trackpadScrollMarksSpacing = 7;  // between the two scroll marks
// The two scroll marks, side by side in a frame of `frameSize` centred on `center`.
std::pair<QRectF, QRectF> trackpadScrollMarkRects(QPointF center, QSizeF frameSize, double spacing);

// ---- The layout designer's control view -------------------------------------------------------------------

// The designer sizes labels by the control's width rather than by the label: button12 up to a width of 44
// for buttons and triggers, 72 for joysticks and 96 for trackpads, else button14.
Geist::TypographyToken designerLabelTypography(GamepadCustomControlKind kind, QSizeF size);
constexpr double designerButtonLabelMinimumScale = 0.5;

// The designer's joystick and trackpad lines, where `hairline` is one view point in canvas points: the
// joystick's rings and the trackpad's outline one hairline wide; the outline inset by max(10 h, 5); the
// trackpad's row spacing max(9 h, 5), its scroll marks max(5 h, 3) high and max(7 h, 4) apart.
struct DesignerAnalogStrokes {
    double lineWidth = 1;
    double trackpadOutlineInset = 0;
    double trackpadRowSpacing = 0;
    double scrollMarksHeight = 0;
    double scrollMarksSpacing = 0;
};
DesignerAnalogStrokes designerAnalogStrokes(double hairline);

// A face's drop shadow: colour, blur radius and offset, in points.
struct FaceShadow {
    GamepadRGBAColor color;
    double radius = 0;
    double x = 0;
    double y = 0;
};
// The shadow that lifts a selected control off the canvas: black at 0.12 × strength, blurred by
// max(strength, 0.25) × 5, 3 × strength down; `shadowStrength` is the control's own, 0 to 2.
FaceShadow designerSelectionShadow(double shadowStrength);

}  // namespace tavelo::GamepadControlFaceLayout
