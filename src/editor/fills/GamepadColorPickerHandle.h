#pragma once

#include <QColor>
#include <QPointF>
#include <optional>

#include "design/ColorScheme.h"

class QPainter;

namespace tavelo {

// A round handle of the colour widgets, `diameter` points across, centred on `center`, with a soft
// shadow. With a fill it is a white disc outlined in grayAlpha500 (the sliders); without one, a clear
// ring stroked white and faint black (the plane).
void paintColorPickerHandle(QPainter& painter, QPointF center, qreal diameter, std::optional<QColor> fill,
                            ColorScheme scheme);

}  // namespace tavelo
