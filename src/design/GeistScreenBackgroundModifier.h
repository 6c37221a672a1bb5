#pragma once

#include <QColor>

#include "design/ColorScheme.h"

namespace tavelo {

// A window's content: the background fills the whole window, edge to edge.
struct GeistScreenBackgroundAppearance {
    QColor background;
    QColor foreground;
};

struct GeistScreenBackgroundModifier {
    GeistScreenBackgroundAppearance resolve(ColorScheme scheme) const;
};

}  // namespace tavelo
