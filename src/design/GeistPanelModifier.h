#pragma once

#include <QColor>
#include <QPointF>

#include "design/ColorScheme.h"

namespace tavelo {

// A drop shadow; a transparent colour with no blur and no offset draws nothing.
struct GeistShadow {
    QColor color = QColor(Qt::transparent);
    qreal blurRadius = 0;
    QPointF offset;  // positive y is down
};

// A panel fills the width it is given and lays its content from the leading edge, vertically centred.
// Sizes in points (pixels here).
struct GeistPanelAppearance {
    qreal padding = 0;  // on all four sides
    qreal cornerRadius = 0;
    QColor background;
    QColor border;
    qreal borderWidth = 1;
    GeistShadow shadow;
};

struct GeistPanelModifier {
    qreal padding = 16;
    qreal radius = 12;
    bool raised = false;

    GeistPanelAppearance resolve(ColorScheme scheme) const;
};

}  // namespace tavelo
