/*
 * Resolves a text field's look: the size picks text style and height, the scheme picks the
 * colours.
 */
#include "design/GeistInputModifier.h"

namespace tavelo {

GeistInputAppearance GeistInputModifier::resolve(ColorScheme scheme) const {
    using Geist::ColorToken;
    const auto textToken =
        size == Geist::ControlSize::large ? Geist::TypographyToken::label16 : Geist::TypographyToken::label14;
    // Padding, corner radius and border width keep the struct's defaults (12, 6 and 1) at every
    // size.
    GeistInputAppearance appearance;
    appearance.text = GeistTypographyModifier{textToken}.resolve();
    appearance.foreground = Geist::color(ColorToken::gray1000, scheme);
    appearance.height = Geist::controlHeight(size);
    appearance.background = Geist::color(ColorToken::background100, scheme);
    appearance.border = Geist::color(ColorToken::grayAlpha400, scheme);
    return appearance;
}

}  // namespace tavelo
