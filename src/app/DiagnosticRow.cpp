/*
 * Builds one title-and-value line with a divider below it. The constructor lays the widgets out
 * once; afterwards setValue changes the text of the value label, and that label is also where the
 * current value is kept.
 */
#include "app/DiagnosticRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistDivider.h"
#include "design/widgets/GeistLabel.h"

namespace tavelo {

DiagnosticRow::DiagnosticRow(ColorSchemeSource& schemes, const QString& title, const QString& value,
                             QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(16);
    auto* titleLabel =
        new GeistLabel(schemes, title, Geist::TypographyToken::label13, Geist::ColorToken::gray900);
    // A fixed title width lets the values of stacked rows start at the same place: 12 margin + 180
    // title + 16 spacing = 208.
    titleLabel->setFixedWidth(titleWidth);
    m_value =
        new GeistLabel(schemes, value, Geist::TypographyToken::label13Mono, Geist::ColorToken::gray1000);
    m_value->setSelectable(true);
    // A long value (an event text, many pressed inputs) wraps instead of widening the page.
    m_value->setMaximumLineCount(0);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_value->setMinimumWidth(0);
    row->addWidget(titleLabel, 0, Qt::AlignTop);
    row->addWidget(m_value, 1);
    row->addSpacing(8);
    outer->addLayout(row);
    outer->addWidget(new GeistDivider(schemes));
}

// Comparing with the label's own text spares it a new text when a caller repeats the same value.
void DiagnosticRow::setValue(const QString& value) {
    if (value != m_value->text())
        m_value->setText(value);
}

}  // namespace tavelo
