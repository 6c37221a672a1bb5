#pragma once

#include "design/widgets/GeistLabel.h"

namespace tavelo {

// A section's help or status text: copy13 in gray900, wrapping onto as many lines as it needs.
inline GeistLabel* makeInspectorHelpText(ColorSchemeSource& schemes, const QString& text) {
    auto* label = new GeistLabel(schemes, text, Geist::TypographyToken::copy13, Geist::ColorToken::gray900);
    label->setMaximumLineCount(0);
    return label;
}

}  // namespace tavelo
