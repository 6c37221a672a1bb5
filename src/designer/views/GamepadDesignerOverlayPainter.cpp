/*
 * Draws the canvas's overlays in view points and reports the rectangles they take up. Frames come
 * in canvas points and are multiplied by the display scale `k`, while pills, handles and strokes
 * keep their size at every zoom; the group frame's box and the tool hint take no scale. The bounds
 * functions start from the same layout helpers as the matching paint functions, so a changed
 * padding or position has to reach both. The pill, badge and handle painters leave the painter's
 * pen and brush changed, and the larger overlays wrap them in save and restore.
 */
#include "designer/views/GamepadDesignerOverlayPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <variant>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "designer/DesignerGeometry.h"
#include "designer/GamepadResizeHandleCorner.h"
#include "designer/views/GamepadDesignerPillCache.h"
#include "model/GamepadRegularPolygonButtonShape.h"
#include "model/GamepadStarButtonShape.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo::GamepadDesignerOverlayPainter {

namespace {

using Geist::ColorToken;

constexpr double kHandleSide = 11;    // view points
constexpr double kHandleRadius = 3;   // view points
// A diameter, halved when the ellipse is drawn.
constexpr double kRadiusHandle = 10;  // view points
constexpr double kHandleBorder = 1.5;

QColor token(ColorToken t, ColorScheme scheme) {
    return Geist::color(t, scheme);
}

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The labels' and badges' type: 11 points, semibold.
QFont pillFont() {
    // A pixel size, unlike a point size, does not vary with the screen's logical DPI, so the text
    // keeps its proportion to the fixed paddings.
    QFont font;
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

// Scales about the canvas's origin, so the position moves along with the size: 10 x 20 at (30, 40)
// with k = 2 becomes 20 x 40 at (60, 80).
QRectF scaled(const QRectF& rect, double k) {
    return QRectF(rect.left() * k, rect.top() * k, rect.width() * k, rect.height() * k);
}

// A pill of `text` centred on `center`: fill, 0.75-point border and a soft shadow below.
QRectF pillRect(const QString& text, QPointF center, double horizontalPadding, double verticalPadding) {
    // The padding counts on both sides: a text 40 points wide with a padding of 5 gives a pill 50
    // wide, starting 25 left of the centre. Nothing here keeps the pill inside the canvas; that
    // rests on the centre passed in.
    const QFont font = pillFont();
    const QSizeF size(GamepadDesignerPillCache::ofProcess().textWidth(font, text) + 2 * horizontalPadding,
                      QFontMetricsF(font).height() + 2 * verticalPadding);
    return QRectF(center - QPointF(size.width() / 2, size.height() / 2), size);
}

// Expects the rectangle pillRect gave for the same text, since the text is centred in it without
// being measured again. Pen, brush and font stay changed afterwards, so a caller that needs them
// must save the painter.
void paintPill(QPainter& painter, const QString& text, const QRectF& rect, double radius, ColorToken fill,
               ColorToken border, ColorScheme scheme) {
    const QPainterPath shape = GeistPainting::continuousRoundedRect(rect, radius);
    // The shadow has to come before the fill, which covers its middle. Its alpha is about 0.32 in
    // the dark scheme (82 of 255) and 0.12 in the light one (31 of 255).
    GamepadDesignerPillCache::ofProcess().paintShadow(
        painter, shape,
        GeistShadow{QColor(0, 0, 0, scheme == ColorScheme::dark ? 82 : 31), 2, QPointF(0, 1)});
    painter.setPen(QPen(token(border, scheme), 0.75));
    painter.setBrush(token(fill, scheme));
    painter.drawPath(shape);
    painter.setPen(Qt::white);
    painter.setFont(pillFont());
    painter.drawText(rect, Qt::AlignCenter, text);
}

QPointF scaledPoint(QPointF p, double k) {
    return p * k;
}

}  // namespace

// ---- Dimension badge --------------------------------------------------------------------------------------

QRectF dimensionBadgeBounds(const QRectF& frame, QSizeF canvas, double k) {
    // The paddings 5 and 3 have to match those in paintDimensionBadge. The margin is a point
    // deeper at the bottom because the shadow is shifted down by one.
    const QString text = dimensionBadgeText(frame);
    // Room for the shadow around the pill.
    return pillRect(text, dimensionBadgeCenter(frame, canvas, k), 5, 3).adjusted(-4, -4, 4, 5);
}

// The selection tone gives a blue badge, any other tone a red one. The painter's state is not
// restored here.
void paintDimensionBadge(QPainter& painter, const QRectF& frame, QSizeF canvas, double k,
                         GamepadDimensionBadgeTone tone, ColorScheme scheme) {
    const QString text = dimensionBadgeText(frame);
    const QRectF rect = pillRect(text, dimensionBadgeCenter(frame, canvas, k), 5, 3);
    const bool selection = tone == GamepadDimensionBadgeTone::selection;
    paintPill(painter, text, rect, 4, selection ? ColorToken::blue700 : ColorToken::red700,
              selection ? ColorToken::blue800 : ColorToken::red800, scheme);
}

// ---- Measurement
// -------------------------------------------------------------------------------------------

namespace {

// A target that holds no frame stands for the whole canvas.
QRectF measurementTargetRect(const GamepadMeasurementTarget& target, QSizeF canvas) {
    if (const QRectF* frame = std::get_if<QRectF>(&target))
        return standardizedRect(*frame);
    return QRectF(QPointF(0, 0), canvas);
}

}  // namespace

QRectF measurementOverlayBounds(const QRectF& selected, const GamepadMeasurementTarget& target, QSizeF canvas,
                                double k) {
    QRectF bounds =
        scaled(standardizedRect(selected), k).united(scaled(measurementTargetRect(target, canvas), k));
    for (const GamepadMeasurementSegment& segment : measurementOverlaySegments(selected, target, canvas, k)) {
        // A segment may run in either direction, so its corners are put in order: (50, 80) to (50,
        // 20) becomes a rectangle 0 wide and 60 high. The union still counts it, as QRectF ignores
        // only rectangles with both sides zero.
        bounds = bounds.united(QRectF(segment.start, segment.end).normalized());
        const QString text = measurementText(segment.distance);
        // The same paddings, 4 and 2, as the label gets when it is painted.
        bounds = bounds.united(pillRect(text, measurementLabelCenter(segment, canvas, k), 4, 2));
    }
    if (const QRectF* frame = std::get_if<QRectF>(&target))
        bounds = bounds.united(dimensionBadgeBounds(*frame, canvas, k));
    // The margin holds what sticks out of the union: an end tick reaches 5 points sideways plus
    // 0.625 for its square cap, and the labels have a shadow.
    return bounds.adjusted(-8, -8, 8, 8);
}

void paintMeasurementOverlay(QPainter& painter, const QRectF& selected,
                             const GamepadMeasurementTarget& target, QSizeF canvas, double k,
                             ColorScheme scheme) {
    const std::vector<GamepadMeasurementSegment> segments =
        measurementOverlaySegments(selected, target, canvas, k);
    // Each path is stroked with one pen, so the frames, segments and ticks gather in one and the
    // guide lines in the other. The segments are already in view points; only the two frames are
    // scaled here.
    QPainterPath solid;
    // Moved out by half a point, the 1.25-point line covers 0.125 points inside the frame's edge
    // and 1.125 outside, so it hides almost nothing of the control.
    solid.addRect(scaled(standardizedRect(selected), k).adjusted(-0.5, -0.5, 0.5, 0.5));
    solid.addRect(scaled(measurementTargetRect(target, canvas), k).adjusted(-0.5, -0.5, 0.5, 0.5));
    QPainterPath dashed;
    for (const GamepadMeasurementSegment& segment : segments) {
        solid.moveTo(segment.start);
        solid.lineTo(segment.end);
        const bool vertical = segment.orientation == GamepadMeasurementOrientation::vertical;
        for (const QPointF end : {segment.start, segment.end}) {
            // Ticks lie across their segment: a vertical one ending at (50, 80) gets a tick from
            // (45, 80) to (55, 80).
            const QPointF half = vertical ? QPointF(5, 0) : QPointF(0, 5);
            solid.moveTo(end - half);
            solid.lineTo(end + half);
        }
        for (const GamepadMeasurementGuideLine& line : segment.guideLines) {
            dashed.moveTo(line.start);
            dashed.lineTo(line.end);
        }
    }
    const QColor red = token(ColorToken::red700, scheme);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    QPen dash(withOpacity(red, 0.72), 1, Qt::CustomDashLine, Qt::SquareCap, Qt::MiterJoin);
    // Dash lengths are in pen widths, here 1 point. The square caps add half a point at each end,
    // so 4 on and 3 off shows as 5 on and 2 off.
    dash.setDashPattern({4, 3});
    dash.setMiterLimit(10);
    painter.setPen(dash);
    painter.drawPath(dashed);
    QPen line(red, 1.25, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    line.setMiterLimit(10);
    painter.setPen(line);
    painter.drawPath(solid);
    // Labels and the badge come after the lines, so that their fill covers the strokes running
    // beneath the text.
    for (const GamepadMeasurementSegment& segment : segments) {
        const QString text = measurementText(segment.distance);
        paintPill(painter, text, pillRect(text, measurementLabelCenter(segment, canvas, k), 4, 2), 3,
                  ColorToken::red700, ColorToken::red800, scheme);
    }
    if (const QRectF* frame = std::get_if<QRectF>(&target))
        paintDimensionBadge(painter, *frame, canvas, k, GamepadDimensionBadgeTone::measurement, scheme);
    painter.restore();
}

// ---- Alignment guide
// ---------------------------------------------------------------------------------------

namespace {

// Each line spans both frames and 8 canvas points beyond, is cut to the canvas and only then
// scaled. With the selected frame from 20 to 60, the target from 100 to 140 and a canvas 200 high,
// a vertical line runs from 12 to 148, or 24 to 296 in view points at k = 2. A top at 5 would give
// -3, which becomes 0. The canvas's sides must not be negative, as std::clamp needs its limits in
// order.
QPainterPath alignmentPath(const GamepadAlignmentGuide& guide, QSizeF canvas, double k) {
    QPainterPath path;
    const QRectF selected = standardizedRect(guide.selectedFrame);
    for (const GamepadAlignmentLine& line : guide.lines) {
        const QRectF target = standardizedRect(line.targetFrame);
        if (line.orientation == GamepadAlignmentLineOrientation::vertical) {
            const double from = std::clamp(std::min(selected.top(), target.top()) - 8, 0.0, canvas.height());
            const double to =
                std::clamp(std::max(selected.bottom(), target.bottom()) + 8, 0.0, canvas.height());
            path.moveTo(scaledPoint(QPointF(line.coordinate, from), k));
            path.lineTo(scaledPoint(QPointF(line.coordinate, to), k));
        } else {
            const double from = std::clamp(std::min(selected.left(), target.left()) - 8, 0.0, canvas.width());
            const double to = std::clamp(std::max(selected.right(), target.right()) + 8, 0.0, canvas.width());
            path.moveTo(scaledPoint(QPointF(from, line.coordinate), k));
            path.lineTo(scaledPoint(QPointF(to, line.coordinate), k));
        }
    }
    return path;
}

}  // namespace

QRectF alignmentGuideBounds(const GamepadAlignmentGuide& guide, QSizeF canvas, double k) {
    // A single vertical or horizontal line has a bounding rectangle with one side zero; the margin
    // gives it an area and holds the 0.625 points of half the pen and its cap.
    return alignmentPath(guide, canvas, k).boundingRect().adjusted(-2, -2, 2, 2);
}

void paintAlignmentGuide(QPainter& painter, const GamepadAlignmentGuide& guide, QSizeF canvas, double k,
                         ColorScheme scheme) {
    QPen pen(token(ColorToken::red700, scheme), 1.25, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(alignmentPath(guide, canvas, k));
    painter.restore();
}

// ---- Group frame and handles
// -------------------------------------------------------------------------------

void paintResizeHandle(QPainter& painter, ColorScheme scheme) {
    // Drawn around the painter's origin, from -5.5 to 5.5, so the caller first translates to the
    // handle's centre.
    const QRectF square(-kHandleSide / 2, -kHandleSide / 2, kHandleSide, kHandleSide);
    painter.setPen(QPen(token(ColorToken::blue700, scheme), kHandleBorder));
    painter.setBrush(token(ColorToken::background100, scheme));
    painter.drawPath(GeistPainting::continuousRoundedRect(square, kHandleRadius));
}

// Also drawn around the origin. The colours trade places with the resize handle's: a coloured disc
// with a background rim, against a background square with a coloured rim, so the two can be told
// apart.
void paintRadiusHandle(QPainter& painter, ColorScheme scheme) {
    painter.setPen(QPen(token(ColorToken::background100, scheme), kHandleBorder));
    painter.setBrush(token(ColorToken::purple900, scheme));
    painter.drawEllipse(QPointF(0, 0), kRadiusHandle / 2, kRadiusHandle / 2);
}

// The box is already in view points. Its 2-point line is centred on the edge, so 1 point falls
// outside.
void paintGroupFrame(QPainter& painter, const QRectF& box, ColorScheme scheme) {
    painter.save();
    painter.setPen(QPen(token(ColorToken::blue700, scheme), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    for (const GamepadResizeHandleCorner corner : kResizeHandleCorners) {
        // Each handle's position is relative to the box's top-left corner. Restoring after each
        // one undoes its translation, which would otherwise add up from corner to corner; drawing
        // them after the frame lets them cover its line.
        painter.save();
        painter.translate(box.topLeft() + resizeHandlePosition(corner, box.size()));
        paintResizeHandle(painter, scheme);
        painter.restore();
    }
    painter.restore();
}

// ---- Drawing preview and tool hint
// -------------------------------------------------------------------------

namespace {

// Each side is at least 1 view point, so a drag that has no width or height yet still shows. The
// growth is shared around the centre: 0 x 30 canvas points at k = 2 becomes 1 x 60, half a point
// to each side of the drawn line.
QRectF previewRect(const GamepadShapeDrawState& state, QSizeF canvas, double k) {
    const QRectF drawn = drawnShapeRect(state, canvas);
    const QSizeF size(std::max(drawn.width() * k, 1.0), std::max(drawn.height() * k, 1.0));
    return QRectF(drawn.center() * k - QPointF(size.width() / 2, size.height() / 2), size);
}

// A tool without an outline of its own gets the plain rectangle after the switch, and so would a
// value not listed here.
QPainterPath previewShape(GamepadCanvasTool tool, const QRectF& rect) {
    switch (tool) {
        case GamepadCanvasTool::ellipse:
            return GeistPainting::continuousRoundedRect(rect, 240);
        case GamepadCanvasTool::polygon:
            return GamepadRegularPolygonButtonShape{3}.path(rect);
        case GamepadCanvasTool::star:
            return GamepadStarButtonShape{5, 0.45}.path(rect);
        case GamepadCanvasTool::select:
        case GamepadCanvasTool::rectangle:
            break;
    }
    QPainterPath path;
    path.addRect(rect);
    return path;
}

constexpr double kHintPaddingX = 12;
constexpr double kHintPaddingY = 8;
// Distance from the canvas's left and top edges alike. The hint takes no display scale, so it
// keeps its place and size at every zoom.
constexpr double kHintInset = 12;
constexpr double kHintSymbol = 11;
constexpr double kHintSpacing = 8;

}  // namespace

QRectF drawPreviewBounds(const GamepadShapeDrawState& state, QSizeF canvas, double k) {
    // The stroke is 2 view points wide, centred on the edge.
    return previewRect(state, canvas, k).adjusted(-2, -2, 2, 2);
}

void paintDrawPreview(QPainter& painter, const GamepadShapeDrawState& state, QSizeF canvas, double k,
                      ColorScheme scheme) {
    const QPainterPath shape = previewShape(state.tool, previewRect(state, canvas, k));
    // The stroke is 2 view points wide at every zoom (drawPreviewStrokeWidth gives it in canvas points).
    QPen pen(token(ColorToken::blue700, scheme), drawPreviewStrokeWidth(k) * k, Qt::SolidLine, Qt::FlatCap,
             Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setPen(Qt::NoPen);
    // The low opacity lets the controls beneath the new shape show through.
    painter.setBrush(withOpacity(token(ColorToken::blue200, scheme), 0.28));
    painter.drawPath(shape);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

QRectF toolHintBounds(GamepadCanvasTool tool) {
    const QFontMetricsF metrics(Geist::font(Geist::TypographyToken::label12));
    // Symbol, gap, text and both paddings: a text of 100 points gives 11 + 8 + 100 + 24 = 143. The
    // font must be the one paintToolHint sets, or the text would not fit its pill.
    const double width =
        kHintSymbol + kHintSpacing + metrics.horizontalAdvance(canvasToolHint(tool)) + 2 * kHintPaddingX;
    const double height = std::max(kHintSymbol, metrics.height()) + 2 * kHintPaddingY;
    return QRectF(kHintInset, kHintInset, width, height);
}

void paintToolHint(QPainter& painter, GamepadCanvasTool tool, ColorScheme scheme) {
    const QRectF pill = toolHintBounds(tool);
    const QPainterPath capsule = GeistPainting::continuousRoundedRect(pill, pill.height() / 2);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(token(ColorToken::background100, scheme));
    painter.drawPath(capsule);
    painter.setPen(QPen(token(ColorToken::blue700, scheme), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(capsule);
    const QColor ink = token(ColorToken::gray1000, scheme);
    // Starts after the left padding and is centred on the pill's height, because the text's line
    // may be taller than the symbol.
    const QRectF symbol(pill.left() + kHintPaddingX, pill.center().y() - kHintSymbol / 2, kHintSymbol,
                        kHintSymbol);
    GamepadSymbolRenderer::draw(painter, canvasToolSymbol(tool), symbol, ink);
    // The symbol is given its colour directly, but drawText uses the pen, which still holds the
    // border's blue at this point.
    painter.setPen(ink);
    painter.setFont(Geist::font(Geist::TypographyToken::label12));
    const QRectF text(symbol.right() + kHintSpacing, pill.top(),
                      pill.right() - kHintPaddingX - symbol.right(), pill.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, canvasToolHint(tool));
    painter.restore();
}

}  // namespace tavelo::GamepadDesignerOverlayPainter
