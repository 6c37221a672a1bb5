/*
 * Ties a bound double to an integer slider, in both directions. A user's move goes from
 * valueChanged through value() to the binding's set, while refresh goes from get through
 * position() to the slider. m_refreshing keeps the second path from triggering the first, and
 * pressing and releasing the handle bracket a drag as one continuous edit.
 */
#include "editor/fills/GamepadFillSliderRow.h"

#include <QHBoxLayout>
#include <QSlider>
#include <cmath>

#include "design/widgets/GeistLabel.h"
#include "editor/fills/GamepadFillEditorContext.h"

namespace tavelo {

namespace {

// QSlider holds only integers, so this sets the resolution: over 0 to 360, one step is 0.36.
constexpr int sliderSteps = 1000;

}  // namespace

GamepadFillSliderRow::GamepadFillSliderRow(GamepadFillEditorContext& context, const QString& label,
                                           double minimum, double maximum, Binding binding, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_binding(std::move(binding))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_value(new GeistLabel(context.schemes, QString(), Geist::TypographyToken::label13Mono,
                             Geist::ColorToken::gray1000, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* title = new GeistLabel(context.schemes, label, Geist::TypographyToken::label14,
                                 Geist::ColorToken::gray900, this);
    title->setFixedWidth(84);
    row->addWidget(title);
    m_slider->setRange(0, sliderSteps);
    m_slider->setAccessibleName(label);
    row->addWidget(m_slider, 1);
    m_value->setFixedWidth(52);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_value);

    connect(m_slider, &QSlider::sliderPressed, this, [this] { m_context.fills.beginContinuousEdit(); });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { m_context.fills.endContinuousEdit(); });
    // QSlider emits valueChanged for setValue as well as for the user, so the flag decides whether
    // this is a real edit.
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        if (!m_refreshing)
            m_binding.set(value(position));
    });
    // Calls the binding's get and text at once, so both must work before the constructor returns.
    refresh();
}

int GamepadFillSliderRow::position(double value) const {
    // Needs a maximum different from the minimum, otherwise this divides by zero.
    const double unit = (value - m_minimum) / (m_maximum - m_minimum);
    // A value outside the range rests at the nearer end. Over 0 to 360, 90 gives 0.25 and so
    // position 250.
    return int(std::lround(std::clamp(unit, 0.0, 1.0) * sliderSteps));
}

double GamepadFillSliderRow::value(int position) const {
    return m_minimum + (m_maximum - m_minimum) * double(position) / sliderSteps;
}

QString GamepadFillSliderRow::valueText() const {
    return m_value->text();
}

void GamepadFillSliderRow::refresh() {
    const double current = m_binding.get();
    m_value->setText(m_binding.text(current));
    // While the handle is held, only the text follows the value; moving the slider here would pull
    // the handle away from the pointer.
    if (m_slider->isSliderDown())
        return;
    // Without the flag a mere refresh would write back a rounded value: over 0 to 360, 100 lands
    // on position 278, which reads as 100.08.
    m_refreshing = true;
    m_slider->setValue(position(current));
    m_refreshing = false;
}

}  // namespace tavelo
