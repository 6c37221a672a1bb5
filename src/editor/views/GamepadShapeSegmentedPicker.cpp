/*
 * Draws each button shape as a small outline in a segmented control and translates between segment
 * indexes and shapes. The `shapes` array serves both directions: the labels, the painter and the
 * `activated` handler go from index to shape, while setShape searches it for the index. Each
 * outline is fitted to a per-shape box centred in the segment's area and stroked, unfilled, in the
 * colour the control passes.
 */
#include "editor/views/GamepadShapeSegmentedPicker.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "design/widgets/GeistPainting.h"
#include "model/GamepadRegularPolygonButtonShape.h"
#include "model/GamepadStarButtonShape.h"

namespace tavelo {

namespace {

using Shape = GamepadButtonShapeStyle;

// The order here is the order of the segments: index 3 is the circle everywhere in this class. A
// new shape also needs its case in shapeName, outlineSize and outline.
constexpr std::array<Shape, 7> shapes{
    Shape::roundedRectangle, Shape::rectangle, Shape::capsule, Shape::circle,
    Shape::ellipse,          Shape::polygon,   Shape::star};

QStringList shapeNames() {
    QStringList names;
    for (Shape shape : shapes)
        names << GamepadShapeSegmentedPicker::shapeName(shape);
    return names;
}

// The box an outline is fitted to. The circle's must stay square, because outline() draws circle
// and ellipse alike, as the ellipse filling this box.
QSizeF outlineSize(Shape shape) {
    switch (shape) {
        case Shape::roundedRectangle:
        case Shape::rectangle:
            return {22, 16};
        case Shape::capsule:
            return {22, 14};
        case Shape::circle:
            return {17, 17};
        case Shape::ellipse:
            return {24, 14};
        case Shape::polygon:
            return {18, 18};
        case Shape::star:
            return {19, 19};
    }
    return {22, 16};
}

}  // namespace

GamepadShapeSegmentedPicker::GamepadShapeSegmentedPicker(ColorSchemeSource& schemes, QWidget* parent)
    : GeistSegmentedControl(schemes, shapeNames(), Geist::ControlSize::medium, parent) {
    setLook(Look::filled);
    // Each press writes its shape at once, the selected one included.
    setReportsSelectedSegment(true);
    setAnimatesSelection([] { return false; });
    setAccessibleName(QStringLiteral("Shape"));
    // The index goes straight into `shapes`, so it has to be 0 to 6, which holds as long as the
    // labels come from the same array.
    setSegmentPainter([](QPainter& painter, int index, const QRectF& area, const QColor& color) {
        const Shape shape = shapes[std::size_t(index)];
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, outlineWidth(shape), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(outline(shape, area.center()));
    });
    connect(this, &GeistSegmentedControl::activated, this,
            [this](int index) { emit shapeChosen(shapes[std::size_t(index)]); });
}

// The place in the array is the segment index, so the capsule selects 2. A value missing from
// `shapes` would give 7, one past the last segment.
void GamepadShapeSegmentedPicker::setShape(GamepadButtonShapeStyle shape) {
    setCurrentIndex(int(std::find(shapes.begin(), shapes.end(), shape) - shapes.begin()));
}

QString GamepadShapeSegmentedPicker::shapeName(GamepadButtonShapeStyle shape) {
    switch (shape) {
        case Shape::roundedRectangle:
            return QStringLiteral("Rounded");
        case Shape::rectangle:
            return QStringLiteral("Rectangle");
        case Shape::capsule:
            return QStringLiteral("Capsule");
        case Shape::circle:
            return QStringLiteral("Circle");
        case Shape::ellipse:
            return QStringLiteral("Ellipse");
        case Shape::polygon:
            return QStringLiteral("Polygon");
        case Shape::star:
            return QStringLiteral("Star");
    }
    return {};
}

// Centres the box first: a capsule at (50, 20) gets a 22 by 14 box from (39, 13) to (61, 27).
QPainterPath GamepadShapeSegmentedPicker::outline(GamepadButtonShapeStyle shape, const QPointF& center) {
    const QSizeF size = outlineSize(shape);
    const QRectF rect(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(),
                      size.height());
    QPainterPath path;
    switch (shape) {
        case Shape::roundedRectangle:
            return GeistPainting::continuousRoundedRect(rect, 5);
        case Shape::rectangle:
            path.addRect(rect);
            return path;
        case Shape::capsule:
            // Half the height, here 7, is the largest corner radius the box can hold, and it
            // follows the size if that changes.
            return GeistPainting::continuousRoundedRect(rect, size.height() / 2);
        case Shape::circle:
        case Shape::ellipse:
            path.addEllipse(rect);
            return path;
        case Shape::polygon:
            return GamepadRegularPolygonButtonShape{5}.path(rect);
        case Shape::star:
            return GamepadStarButtonShape{5, 0.46}.path(rect);
    }
    return path;
}

qreal GamepadShapeSegmentedPicker::outlineWidth(GamepadButtonShapeStyle shape) {
    return shape == Shape::star ? 1.55 : 1.7;
}

}  // namespace tavelo
