#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>

#include "design/ContinuousCorners.h"
#include "design/GeistPanelModifier.h"

class QPainter;

// Drawing shared by the kit's widgets. Lengths are in points (device-independent pixels).
namespace tavelo::GeistPainting {

// A rounded rectangle with continuous corners, the outline the control faces use too. A radius at least
// half the shorter side gives a capsule.
inline QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius) {
    return ContinuousCorners::roundedRect(rect, radius);
}

// Fills the rounded shape of `rect` and strokes its border inside the same rectangle, so a widget of
// that size shows the whole border. Transparent colours and a zero width paint nothing.
void paintRoundedSurface(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                         const QColor& border, qreal borderWidth);

// Room a shadow needs around the shape that casts it: on each side, how far it can reach.
QMarginsF shadowExtent(const GeistShadow& shadow);

// Paints the blurred shadow of `shape`; a transparent colour paints nothing. Widgets that paint the same
// shadow again and again keep it in a GeistShadowCache instead.
void paintShadow(QPainter& painter, const QPainterPath& shape, const GeistShadow& shadow);

// The parts of paintShadow. The area (whole points) the blurred shadow covers before its offset; the
// shadow blurred into an image of that area at `scale` device pixels per point (null when it paints
// nothing); the device pixel ratio a painter paints at.
QRect shadowArea(const QPainterPath& shape, const GeistShadow& shadow);
QImage shadowImage(const QPainterPath& shape, const GeistShadow& shadow, qreal scale);
// The shape's coverage (Alpha8) over the shadow's area at `scale`, before it is blurred.
QImage shadowCoverage(const QPainterPath& shape, const GeistShadow& shadow, qreal scale);
qreal paintScale(const QPainter& painter);

// `font` (sized in pixels) at `factor` of its size, in whole pixels and never below `minimumFactor`:
// text that has to fit a narrow space shrinks only so far before it is cut.
QFont shrunkFont(const QFont& font, qreal factor, qreal minimumFactor);

// The icon drawn in one colour, as a symbol takes the colour of the text beside it. `size` is in
// points; the pixmap carries `devicePixelRatio`.
QPixmap tintedIcon(const QIcon& icon, const QSize& size, qreal devicePixelRatio, const QColor& color);

}  // namespace tavelo::GeistPainting
