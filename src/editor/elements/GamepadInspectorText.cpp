/*
 * Builds the inspector's labels and formats fractions as percent text, keeping no state of its
 * own.
 */
#include "editor/elements/GamepadInspectorText.h"

#include <cmath>

#include "design/widgets/GeistLabel.h"

namespace tavelo {

GeistLabel* makeInspectorTitle(ColorSchemeSource& schemes, const QString& text) {
    return new GeistLabel(schemes, text, Geist::TypographyToken::label13, Geist::ColorToken::gray900);
}

GeistLabel* makeInspectorHelpText(ColorSchemeSource& schemes, const QString& text) {
    auto* label = new GeistLabel(schemes, text, Geist::TypographyToken::copy13, Geist::ColorToken::gray900);
    // Zero lifts the line limit, so long help text isn't cut off.
    label->setMaximumLineCount(0);
    return label;
}

QString wholePercentText(double fraction) {
    // NaN and the infinities read "0%", since llround has no defined result for them.
    const double percent = std::isfinite(fraction) ? fraction * 100 : 0;
    return QString::number(std::llround(percent)) + QLatin1Char('%');
}

}  // namespace tavelo
