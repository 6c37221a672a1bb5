#pragma once

#include <QPainterPath>
#include <QRectF>

// The canvas card's rounded outline, which clips the keypad and the overlays and is stroked over them. View
// points.
namespace tavelo::GamepadDesignerCanvasCard {

constexpr double cornerRadius = 12;
// How far along each edge from its corner the outline may curve: continuous corners ease into their edges
// over a little more than one radius.
constexpr double cornerReach = 2 * cornerRadius;

// The outline of the card `view`.
QPainterPath outline(const QRectF& view);

// A clip that shades every pixel between `top` and `bottom` as the whole outline does, for drawing that
// reaches no further: the card cut from its nearer edge to a device pixel (`pixel` view points) or more
// past those rows, keeping that edge's rounded corners. Rasterizing a clip costs by its rows, and the whole
// card's are many. The whole outline when the cut would not save rows or could not match it.
QPainterPath clipAcross(const QRectF& view, double top, double bottom, double pixel);

}  // namespace tavelo::GamepadDesignerCanvasCard
