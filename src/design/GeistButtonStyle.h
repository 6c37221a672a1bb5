#pragma once

#include <QColor>

#include "design/ColorScheme.h"
#include "design/Geist.h"
#include "design/GeistTypographyModifier.h"

namespace tavelo {

// What a button looks like in one state. Sizes are in points (pixels here); a transparent colour means
// nothing is painted. The rounded rectangle of `cornerRadius` is also the area that takes clicks.
struct GeistButtonAppearance {
    GeistTextStyle text;
    int maximumLineCount = 1;
    qreal minimumScaleFactor = 0.75;  // the label may shrink to this fraction of its size to fit
    QColor foreground;
    qreal horizontalPadding = 0;
    qreal height = 0;  // the width follows the label
    qreal cornerRadius = 6;
    QColor background;
    QColor border;
    qreal borderWidth = 0;
};

// The chrome's button: a variant and a size, resolved for a colour scheme and a state.
struct GeistButtonStyle {
    struct State {
        bool enabled = true;
        bool pressed = false;
    };

    Geist::ButtonVariant variant = Geist::ButtonVariant::primary;
    Geist::ControlSize size = Geist::ControlSize::medium;

    // Pressing changes only the background and the border.
    GeistButtonAppearance resolve(ColorScheme scheme, State state) const;
};

}  // namespace tavelo
