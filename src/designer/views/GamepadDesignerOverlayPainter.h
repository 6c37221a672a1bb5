#pragma once

#include <QRectF>
#include <QSizeF>

#include "design/ColorScheme.h"
#include "designer/GamepadAlignmentGuide.h"
#include "designer/GamepadCanvasTool.h"
#include "designer/GamepadMeasurement.h"
#include "designer/GamepadShapeDrawing.h"

class QPainter;

// The designer canvas's overlays, drawn over the controls: size badges, measurements, alignment guides,
// the group frame, handles, the drawing preview and the tool hint. Frames and sizes come in canvas points
// and `k` view points per canvas point (at least 0.001); the painter draws in view points of the canvas
// view. Each overlay also says which view rectangle it covers, so a change repaints only that.
namespace tavelo {
// Blue for the selection and a hovered control, red for a measured control.
enum class GamepadDimensionBadgeTone { selection, measurement };
}  // namespace tavelo

namespace tavelo::GamepadDesignerOverlayPainter {

void paintDimensionBadge(QPainter& painter, const QRectF& frame, QSizeF canvas, double k,
                         GamepadDimensionBadgeTone tone, ColorScheme scheme);
QRectF dimensionBadgeBounds(const QRectF& frame, QSizeF canvas, double k);

// Red distance lines with their end ticks, dashed extension lines, value labels and, for a control
// target, the red size badge of that control.
void paintMeasurementOverlay(QPainter& painter, const QRectF& selected,
                             const GamepadMeasurementTarget& target, QSizeF canvas, double k,
                             ColorScheme scheme);
QRectF measurementOverlayBounds(const QRectF& selected, const GamepadMeasurementTarget& target, QSizeF canvas,
                                double k);

// The red lines a snapped move aligns to, each reaching 8 points past both frames, kept on the canvas.
void paintAlignmentGuide(QPainter& painter, const GamepadAlignmentGuide& guide, QSizeF canvas, double k,
                         ColorScheme scheme);
QRectF alignmentGuideBounds(const GamepadAlignmentGuide& guide, QSizeF canvas, double k);

// The blue outline of a multi-selection and its four corner handles; `box` in view points.
void paintGroupFrame(QPainter& painter, const QRectF& box, ColorScheme scheme);

// One corner handle (11 × 11 view points) or the corner-radius handle (10 view points across), centred at
// the origin of the painter's present transform.
void paintResizeHandle(QPainter& painter, ColorScheme scheme);
void paintRadiusHandle(QPainter& painter, ColorScheme scheme);

// The shape being drawn, over `drawnShapeRect` of the state.
void paintDrawPreview(QPainter& painter, const GamepadShapeDrawState& state, QSizeF canvas, double k,
                      ColorScheme scheme);
QRectF drawPreviewBounds(const GamepadShapeDrawState& state, QSizeF canvas, double k);

// The "Drag to …" pill in the top-leading corner while a drawing tool is active.
void paintToolHint(QPainter& painter, GamepadCanvasTool tool, ColorScheme scheme);
QRectF toolHintBounds(GamepadCanvasTool tool);

}  // namespace tavelo::GamepadDesignerOverlayPainter
