/*
 * Puts a title, an editable number and an optional unit into one box. The inner text field works
 * on the binding with the formatter and parser handed to it here, while this widget forwards
 * refreshes and exposes the current draft. Scheme and focus changes both lead to the same
 * restyling.
 */
#include "editor/views/GamepadInspectorMetricField.h"

#include <QHBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/MetricValueText.h"
#include "editor/views/GamepadMetricBox.h"
#include "editor/views/GamepadMetricTextField.h"

namespace tavelo {

namespace {

constexpr int kHeight = 40;
constexpr int kPadding = 12;
constexpr int kSpacing = 8;
constexpr int kTitleMinimumWidth = 14;
constexpr qreal kCornerRadius = 6;
constexpr qreal kFocusedBorderWidth = 1.25;
constexpr qreal kBorderWidth = 1;

}  // namespace

// The formatter captures maxFractionDigits by value, so it stays valid after the constructor
// returns.
GamepadInspectorMetricField::GamepadInspectorMetricField(ColorSchemeSource& schemes, const QString& title,
                                                         std::optional<QString> unit, int maxFractionDigits,
                                                         GamepadMetricBinding binding,
                                                         std::optional<QString> accessibilityLabel,
                                                         QWidget* parent)
    : QWidget(parent)
    , m_box(new GamepadMetricBox(schemes))
    , m_title(new GeistLabel(schemes, title, Geist::TypographyToken::label14, Geist::ColorToken::gray900))
    , m_text(new GamepadMetricTextField(
          std::move(binding),
          [maxFractionDigits](double value) { return formatMetricValue(maxFractionDigits, value); },
          [](QStringView text) { return parseMetricText(text); }))
    , m_scheme(schemes, this, [this] { restyle(); }) {
    m_title->setMinimumWidth(kTitleMinimumWidth);
    m_text->setPlaceholderText(title);
    m_box->ringFocusOf(m_text);
    m_text->setAccessibleName(accessibilityLabel.value_or(title));
    // The border depends on the inner field's focus, not on this widget's own, so that field has
    // to report the change.
    connect(m_text, &GamepadMetricTextField::focusChanged, this, &GamepadInspectorMetricField::restyle);

    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(kPadding, 0, kPadding, 0);
    row->setSpacing(kSpacing);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the number all spare width; title and unit have none.
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    if (unit) {
        m_unit =
            new GeistLabel(schemes, *unit, Geist::TypographyToken::label14Mono, Geist::ColorToken::gray900);
        row->addWidget(m_unit, 0, Qt::AlignVCenter);
    }
    m_box->setFixedHeight(kHeight);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_box);
    restyle();
}

void GamepadInspectorMetricField::refreshFromValue() {
    m_text->refreshFromValue();
}

// The text as it stands in the field, which may be a half-typed number.
QString GamepadInspectorMetricField::draftText() const {
    return m_text->text();
}

// Reads the scheme and focus afresh, so it can run at any time once the children exist. The scheme
// link is declared after them in the class and therefore built last. Focus changes the border from
// 1 to 1.25 wide as well as its colour.
void GamepadInspectorMetricField::restyle() {
    const ColorScheme scheme = m_scheme.scheme();
    const bool focused = m_text->hasFocus();
    m_box->setLook(
        Geist::color(Geist::ColorToken::gray100, scheme),
        Geist::color(focused ? Geist::ColorToken::blue700 : Geist::ColorToken::grayAlpha300, scheme),
        focused ? kFocusedBorderWidth : kBorderWidth, kCornerRadius);
    m_text->setLook(GeistTypographyModifier{Geist::TypographyToken::label14Mono}.resolve().font,
                    Geist::color(Geist::ColorToken::gray1000, scheme));
}

}  // namespace tavelo
