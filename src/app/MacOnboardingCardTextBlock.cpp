/*
 * Puts a title label above a text label, with no outer margins so that the holder alone decides
 * the space around them.
 */
#include "app/MacOnboardingCardTextBlock.h"

#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"

namespace tavelo {

MacOnboardingCardTextBlock::MacOnboardingCardTextBlock(ColorSchemeSource& schemes, const QString& title,
                                                       const QString& text, Geist::TypographyToken titleType,
                                                       Geist::TypographyToken textType, QWidget* parent)
    : QWidget(parent)
    , m_title(new GeistLabel(schemes, title, titleType, Geist::ColorToken::gray1000))
    , m_text(new GeistLabel(schemes, text, textType, Geist::ColorToken::gray900)) {
    // Zero means no line limit, so long texts wrap instead of being cut.
    m_title->setMaximumLineCount(0);
    m_text->setMaximumLineCount(0);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(m_title);
    stack->addWidget(m_text);
}

}  // namespace tavelo
