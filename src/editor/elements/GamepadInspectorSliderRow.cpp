/*
 * Lays out a title, a slider and a formatted value in one row and keeps the text equal to what the
 * slider holds. The user's moves update the text and are passed on as the row's own signal, while
 * values from the owner go to the slider silently. The formatter runs on both paths, so it must be
 * callable. The value text stays empty until the first setValue or move.
 */
#include "editor/elements/GamepadInspectorSliderRow.h"

#include <QHBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/elements/GamepadInspectorSlider.h"

namespace tavelo {

namespace {

constexpr int kTitleWidth = 58;  // points
constexpr int kValueWidth = 56;  // points
constexpr int kSpacing = 12;     // points

}  // namespace

GamepadInspectorSliderRow::GamepadInspectorSliderRow(ColorSchemeSource& schemes, const QString& title,
                                                     double minimum, double maximum, Formatter format,
                                                     QWidget* parent)
    : QWidget(parent)
    , m_slider(new GamepadInspectorSlider(schemes, minimum, maximum))
    , m_value(
          new GeistLabel(schemes, QString(), Geist::TypographyToken::label12Mono, Geist::ColorToken::gray900))
    , m_format(std::move(format)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    auto* label = new GeistLabel(schemes, title, Geist::TypographyToken::label13, Geist::ColorToken::gray900);
    label->setFixedWidth(kTitleWidth);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_value->setFixedWidth(kValueWidth);
    m_value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_slider->setAccessibleName(title);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addWidget(m_slider, 1, Qt::AlignVCenter);
    layout->addWidget(m_value, 0, Qt::AlignVCenter);
    connect(m_slider, &GamepadInspectorSlider::valueMoved, this, [this](double value) {
        // The text changes before the signal goes out, so a receiver that reads valueText gets the
        // new value.
        m_value->setText(m_format(value));
        emit valueMoved(value);
    });
}

void GamepadInspectorSliderRow::setValue(double value) {
    m_slider->setValue(value);
    // The text is made from the value read back, since the slider may have clamped it: 15 on a
    // range from 0 to 10 is shown as 10.
    m_value->setText(m_format(m_slider->value()));
}

QString GamepadInspectorSliderRow::valueText() const {
    return m_value->text();
}

}  // namespace tavelo
