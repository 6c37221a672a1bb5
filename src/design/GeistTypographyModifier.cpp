/*
 * Bundles a token's font and spacing into one value.
 */
#include "design/GeistTypographyModifier.h"

namespace tavelo {

GeistTextStyle GeistTypographyModifier::resolve() const {
    // `monospacedDigits` changes only the font; the spacing still follows the token.
    return GeistTextStyle{
        .token = token,
        .font = monospacedDigits ? Geist::monospacedDigitFont(token) : Geist::font(token),
        .tracking = Geist::metrics(token).tracking,
        .lineSpacing = Geist::lineSpacing(token),
    };
}

}  // namespace tavelo
