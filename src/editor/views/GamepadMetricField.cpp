/*
 * Stacks a caption over a box that holds an editable number and its unit, and hands the binding to
 * the text field, which does the reading and writing of the value. Height, padding, colours and
 * border come from one resolved input look, applied at construction and again when the scheme link
 * calls `restyle`.
 */
#include "editor/views/GamepadMetricField.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/GeistInputModifier.h"
#include "design/widgets/GeistLabel.h"
#include "editor/MetricValueText.h"
#include "editor/views/GamepadMetricBox.h"
#include "editor/views/GamepadMetricTextField.h"

namespace tavelo {

// The child widgets start without a parent and get one when the layouts below take them in.
// `m_scheme` is declared last, so they exist before its callback can reach them.
GamepadMetricField::GamepadMetricField(ColorSchemeSource& schemes, const QString& title, const QString& unit,
                                       GamepadMetricBinding binding, QWidget* parent)
    : QWidget(parent)
    , m_title(new GeistLabel(schemes, title, Geist::TypographyToken::label12, Geist::ColorToken::gray900))
    , m_box(new GamepadMetricBox(schemes))
    , m_text(new GamepadMetricTextField(std::move(binding), &formatRoundedInteger,
                                        [](QStringView text) { return parseNumberText(text); }))
    , m_unit(new GeistLabel(schemes, unit, Geist::TypographyToken::label12Mono, Geist::ColorToken::gray900))
    , m_scheme(schemes, this, [this] { restyle(); }) {
    m_text->setPlaceholderText(title);
    m_box->ringFocusOf(m_text);
    m_text->setAccessibleName(title);

    auto* row = new QHBoxLayout(m_box);
    row->setSpacing(4);
    row->addWidget(m_text, 1);
    row->addWidget(m_unit, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_title, 0, Qt::AlignLeft);
    column->addWidget(m_box);
    // Has to follow the row's creation, because `restyle` sets the margins on the box's layout.
    restyle();
}

void GamepadMetricField::refreshFromValue() {
    m_text->refreshFromValue();
}

// The text as it stands, which during typing may be no number and so not written.
QString GamepadMetricField::draftText() const {
    return m_text->text();
}

void GamepadMetricField::restyle() {
    const GeistInputAppearance look =
        GeistInputModifier{Geist::ControlSize::small}.resolve(m_scheme.scheme());
    const int padding = qRound(look.horizontalPadding);
    m_box->layout()->setContentsMargins(padding, 0, padding, 0);
    m_box->setFixedHeight(qRound(look.height));
    m_box->setLook(look.background, look.border, look.borderWidth, look.cornerRadius);
    m_text->setLook(GeistTypographyModifier{Geist::TypographyToken::label12Mono}.resolve().font,
                    look.foreground);
}

}  // namespace tavelo
