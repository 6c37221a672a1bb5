/*
 * Stacks a small icon tile over a title and subtitle block in a bordered card, and derives its
 * size hint from one ideal width.
 */
#include "app/MacOnboardingFeatureCard.h"

#include "app/MacOnboardingCardTextBlock.h"
#include "app/MacSymbolIcon.h"
#include "design/widgets/GeistSymbol.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

MacOnboardingFeatureCard::MacOnboardingFeatureCard(ColorSchemeSource& schemes, const QString& title,
                                                   const QString& subtitle, const QString& systemImage,
                                                   QWidget* parent)
    : GeistSurface(
          schemes,
          GeistSurfaceStyle::rounded(Color::background100, Color::grayAlpha400, 12, QMargins(16, 16, 16, 16)),
          parent)
    , m_texts(new MacOnboardingCardTextBlock(schemes, title, subtitle, Type::heading16, Type::copy13)) {
    contentLayout()->setSpacing(12);
    auto* tile = new GeistSurface(schemes, GeistSurfaceStyle::rounded(Color::gray100, std::nullopt, 6));
    tile->setFixedSize(36, 36);
    tile->contentLayout()->addWidget(
        new GeistSymbol(schemes, macSymbolIcon(systemImage), 18, Color::gray1000), 0, Qt::AlignCenter);
    contentLayout()->addWidget(tile, 0, Qt::AlignLeft);
    contentLayout()->addWidget(m_texts);
    // Takes up the spare height, so the tile and texts stay together at the top when a layout
    // makes the card taller than its content.
    contentLayout()->addStretch(1);
}

// Width and height belong together: the height is asked for at a width of 200, so it suits text
// wrapped at that width, not at the current one.
QSize MacOnboardingFeatureCard::sizeHint() const {
    return {idealWidth, heightForWidth(idealWidth)};
}

}  // namespace tavelo
