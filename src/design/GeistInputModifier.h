#pragma once

#include <QColor>

#include "design/ColorScheme.h"
#include "design/Geist.h"
#include "design/GeistTypographyModifier.h"

namespace tavelo {

// A single-line text field without the system bezel. Sizes in points (pixels here).
struct GeistInputAppearance {
    GeistTextStyle text;
    QColor foreground;
    qreal horizontalPadding = 12;
    qreal height = 0;
    qreal cornerRadius = 6;
    QColor background;
    QColor border;
    qreal borderWidth = 1;
};

struct GeistInputModifier {
    Geist::ControlSize size = Geist::ControlSize::medium;

    GeistInputAppearance resolve(ColorScheme scheme) const;
};

}  // namespace tavelo
