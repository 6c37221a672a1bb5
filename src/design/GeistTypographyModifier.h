#pragma once

#include <QFont>

#include "design/Geist.h"

namespace tavelo {

// Everything a painter needs to set text in a style. Tracking is already part of the font and is kept
// here for layouts that measure without it.
struct GeistTextStyle {
    Geist::TypographyToken token = Geist::TypographyToken::copy14;
    QFont font;
    qreal tracking = 0;     // points added between characters
    qreal lineSpacing = 0;  // points added between lines, never negative
};

// Sets text in one of the design's text styles.
struct GeistTypographyModifier {
    Geist::TypographyToken token = Geist::TypographyToken::copy14;
    bool monospacedDigits = false;  // digits of one width (Geist::monospacedDigitFont)

    GeistTextStyle resolve() const;
};

}  // namespace tavelo
