#pragma once

#include <QPainterPath>

#include "design/widgets/GeistSegmentedControl.h"
#include "model/GamepadButtonShapeStyle.h"

namespace tavelo {

// The seven button shapes as segments of the editor's segmented control, each drawn as its outline.
// Every press reports its shape, the selected one included.
class GamepadShapeSegmentedPicker : public GeistSegmentedControl {
    Q_OBJECT

public:
    explicit GamepadShapeSegmentedPicker(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    void setShape(GamepadButtonShapeStyle shape);

    // "Rounded", "Rectangle", "Capsule", "Circle", "Ellipse", "Polygon", "Star".
    static QString shapeName(GamepadButtonShapeStyle shape);
    // The shape's outline centred on `center`, and the width of its stroke.
    static QPainterPath outline(GamepadButtonShapeStyle shape, const QPointF& center);
    static qreal outlineWidth(GamepadButtonShapeStyle shape);

signals:
    void shapeChosen(GamepadButtonShapeStyle shape);
};

}  // namespace tavelo
