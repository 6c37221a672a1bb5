/*
 * Sets a fixed-size symbol beside a title and text on a blue rounded surface; the text styling is
 * left to MacOnboardingCardTextBlock.
 */
#include "app/MacOnboardingCallout.h"

#include <QHBoxLayout>

#include "app/MacOnboardingCardTextBlock.h"
#include "app/MacSymbolIcon.h"
#include "design/widgets/GeistSymbol.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

MacOnboardingCallout::MacOnboardingCallout(ColorSchemeSource& schemes, const QString& title,
                                           const QString& text, const QString& systemImage, QWidget* parent)
    : GeistSurface(schemes,
                   GeistSurfaceStyle::rounded(Color::blue100, Color::blue400, 12, QMargins(16, 16, 16, 16)),
                   parent)
    , m_texts(new MacOnboardingCardTextBlock(schemes, title, text, Type::heading14, Type::copy13)) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* symbol = new GeistSymbol(schemes, macSymbolIcon(systemImage), 16, Color::blue900);
    // Level with the title's first line.
    symbol->setFixedSize(18, 20);
    row->addWidget(symbol, 0, Qt::AlignTop);
    // The stretch gives the texts all the width the symbol leaves.
    row->addWidget(m_texts, 1);
    // The symbol and the texts are created without a parent; joining the surface's layout gives
    // them one.
    contentLayout()->addLayout(row);
}

}  // namespace tavelo
