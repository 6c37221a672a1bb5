/*
 * Lays out a heading label over a copy label, 8 apart and without outer margins, so the space
 * around the pair is left to the panel that holds it.
 */
#include "app/SectionHeader.h"

#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"

namespace tavelo {

SectionHeader::SectionHeader(ColorSchemeSource& schemes, const QString& title, const QString& subtitle,
                             QWidget* parent)
    : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(
        new GeistLabel(schemes, title, Geist::TypographyToken::heading20, Geist::ColorToken::gray1000));
    auto* sub = new GeistLabel(schemes, subtitle, Geist::TypographyToken::copy14, Geist::ColorToken::gray900);
    // Zero lifts the line limit, so a long subtitle wraps in full.
    sub->setMaximumLineCount(0);
    stack->addWidget(sub);
}

}  // namespace tavelo
