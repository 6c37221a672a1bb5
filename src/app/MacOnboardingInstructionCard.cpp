/*
 * Lays out a numbered badge beside a title and its text; all three are fixed at construction and
 * remain reachable as labels through the accessors.
 */
#include "app/MacOnboardingInstructionCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

MacOnboardingInstructionCard::MacOnboardingInstructionCard(ColorSchemeSource& schemes, const QString& step,
                                                           const QString& title, const QString& text,
                                                           QWidget* parent)
    : GeistSurface(
          schemes,
          GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 12, QMargins(16, 16, 16, 16)),
          parent)
    , m_step(new GeistLabel(schemes, step, Type::heading14, Color::background100))
    , m_title(new GeistLabel(schemes, title, Type::heading16, Color::gray1000))
    , m_text(new GeistLabel(schemes, text, Type::copy14, Color::gray900)) {
    auto* badge = new GeistSurface(schemes, GeistSurfaceStyle::capsuleShaped(Color::gray1000, std::nullopt));
    // Equal sides turn the capsule into a circle, 28 across.
    badge->setFixedSize(28, 28);
    m_step->setAlignment(Qt::AlignCenter);
    badge->contentLayout()->addWidget(m_step);

    auto* texts = new QWidget;
    auto* stack = new QVBoxLayout(texts);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    // A count of 0 lifts the line limit, so a long title or text wraps instead of being cut.
    m_title->setMaximumLineCount(0);
    m_text->setMaximumLineCount(0);
    stack->addWidget(m_title);
    stack->addWidget(m_text);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Top alignment keeps the badge beside the title when the text runs over several lines; the
    // stretch of 1 gives the texts the remaining width.
    row->addWidget(badge, 0, Qt::AlignTop);
    row->addWidget(texts, 1);
    contentLayout()->addLayout(row);
}

}  // namespace tavelo
