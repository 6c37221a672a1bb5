/*
 * Maps a range of doubles onto the whole-number positions of a QSlider and back. A move of the
 * slider goes through `valueAt` and out as `valueChanged`; `setValue` goes the other way with the
 * slider's signals blocked, so showing a stored value is not reported as an edit. The read-out
 * text is written only in `setValue`, so the owner has to answer `valueChanged` with `setValue`
 * for the text to follow a drag.
 */
#include "editor/outputs/GamepadOutputSliderRow.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "design/widgets/GeistLabel.h"
#include "editor/outputs/GamepadOutputSlider.h"

namespace tavelo {

GamepadOutputSliderRow::GamepadOutputSliderRow(ColorSchemeSource& schemes, const QString& rowLabel,
                                               double minimum, double maximum, Readout readout,
                                               QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_readout(std::move(readout))
    , m_label(new GeistLabel(schemes, rowLabel, Geist::TypographyToken::label13, Geist::ColorToken::gray900))
    , m_slider(new GamepadOutputSlider(schemes))
    , m_readoutLabel(new GeistLabel(schemes, QString(), Geist::TypographyToken::label12Mono,
                                    Geist::ColorToken::gray900)) {
    setLabelWidth(labelWidthHint());
    m_readoutLabel->setFixedWidth(56);
    m_readoutLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_slider->setRange(0, positionCount);
    m_slider->setAccessibleName(rowLabel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_label, 0, Qt::AlignVCenter);
    layout->addWidget(m_slider, 1, Qt::AlignVCenter);
    layout->addWidget(m_readoutLabel, 0, Qt::AlignVCenter);
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int position) { emit valueChanged(valueAt(position)); });
    // The slider already stands at 0; this call is what fills the read-out, so `readout` must be
    // callable from the start.
    setValue(minimum);
}

void GamepadOutputSliderRow::setValue(double value) {
    // NaN and infinities go to the left end, as `lround` has no usable result for them. Over 0.5
    // to 2.5, the value 1.0 gives 0.25 and so position 250.
    const double fraction = std::isfinite(value) ? (value - m_minimum) / (m_maximum - m_minimum) : 0.0;
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * positionCount)));
    // The read-out gets the value as passed in, neither clamped nor rounded to a position.
    m_readoutLabel->setText(m_readout(value));
}

int GamepadOutputSliderRow::labelWidthHint() const {
    return std::max(minimumLabelWidth, m_label->sizeHint().width());
}

void GamepadOutputSliderRow::setLabelWidth(int width) {
    m_label->setFixedWidth(width);
}

double GamepadOutputSliderRow::value() const {
    // Rebuilt from the position, so it can differ from the value last set by up to half a step, a
    // step being a thousandth of the range.
    return valueAt(m_slider->value());
}

QString GamepadOutputSliderRow::readoutText() const {
    return m_readoutLabel->text();
}

double GamepadOutputSliderRow::valueAt(int position) const {
    return m_minimum + (m_maximum - m_minimum) * double(position) / positionCount;
}

}  // namespace tavelo
