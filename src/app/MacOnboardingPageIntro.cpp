/*
 * Stacks a headline over a body text with no margins of its own, leaving the outer spacing to the
 * page and the gap between the two to the caller.
 */
#include "app/MacOnboardingPageIntro.h"

#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"

namespace tavelo {

MacOnboardingPageIntro::MacOnboardingPageIntro(ColorSchemeSource& schemes, const QString& headline,
                                               const QString& body, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_headline(
          new GeistLabel(schemes, headline, Geist::TypographyToken::heading32, Geist::ColorToken::gray1000))
    , m_body(new GeistLabel(schemes, body, Geist::TypographyToken::copy16, Geist::ColorToken::gray900)) {
    // Zero means no line limit, so both labels grow downwards in narrow windows.
    m_headline->setMaximumLineCount(0);
    m_body->setMaximumLineCount(0);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    stack->addWidget(m_headline);
    stack->addWidget(m_body);
}

}  // namespace tavelo
