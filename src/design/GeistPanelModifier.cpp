#include "design/GeistPanelModifier.h"

#include "design/Geist.h"

namespace tavelo {

GeistPanelAppearance GeistPanelModifier::resolve(ColorScheme scheme) const {
    using Geist::ColorToken;
    GeistPanelAppearance appearance;
    appearance.padding = padding;
    appearance.cornerRadius = radius;
    appearance.background = Geist::color(ColorToken::background100, scheme);
    appearance.border = Geist::color(ColorToken::grayAlpha400, scheme);
    if (raised) {
        // On a black background the shadow needs more weight to show at all.
        const bool dark = isDark(scheme);
        QColor shadow(Qt::black);
        shadow.setAlphaF(dark ? 0.16f : 0.04f);
        appearance.shadow = GeistShadow{shadow, 2, QPointF(0, dark ? 1 : 2)};
    }
    return appearance;
}

}  // namespace tavelo
