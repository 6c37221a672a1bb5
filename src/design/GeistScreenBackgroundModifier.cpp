/*
 * Resolves a window's background and foreground colours for a scheme.
 */
#include "design/GeistScreenBackgroundModifier.h"

#include "design/Geist.h"

namespace tavelo {

GeistScreenBackgroundAppearance GeistScreenBackgroundModifier::resolve(ColorScheme scheme) const {
    // Filled by position: background first, then foreground.
    return {Geist::color(Geist::ColorToken::background100, scheme),
            Geist::color(Geist::ColorToken::gray1000, scheme)};
}

}  // namespace tavelo
