/*
 * Stacks a header over the content and keeps the two in step: header clicks and callers both go
 * through setExpanded, which shows or hides the content, turns the header and then signals.
 */
#include "design/widgets/GeistDisclosure.h"

#include <QVBoxLayout>

#include "design/widgets/GeistDisclosureHeader.h"

namespace tavelo {

GeistDisclosure::GeistDisclosure(ColorSchemeSource& schemes, QWidget* label, QWidget* content,
                                 Geist::ColorToken tint, QWidget* parent)
    : QWidget(parent), m_header(new GeistDisclosureHeader(schemes, label, tint)), m_content(content) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    column->addWidget(m_header);
    column->addWidget(m_content);
    m_content->setVisible(false);
}

void GeistDisclosure::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    // Stored before the signal, so a slot that calls back with the same value returns at once.
    m_expanded = expanded;
    m_content->setVisible(expanded);
    m_header->setExpanded(expanded);
    emit expandedChanged(expanded);
}

}  // namespace tavelo
