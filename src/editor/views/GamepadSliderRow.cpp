/*
 * Lays out a title, a slider and a value text, and carries the slider's signals to the document. A
 * move goes through the binding's `write` and then `refresh`, which reads the number back into the
 * text and the slider; `setValue` is silent, so this round trip does not loop. The drag signals
 * open and close a continuous edit on the editor around those writes. The binding must be readable
 * from the start, because the constructor ends with a first `refresh`.
 */
#include "editor/views/GamepadSliderRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadSlider.h"

namespace tavelo {

namespace {

using Type = Geist::TypographyToken;
using Color = Geist::ColorToken;

constexpr int kSpacing = 12;        // points between title, slider and value
constexpr int kStackedSpacing = 4;  // points between the title line and the slider

struct LookMetrics {
    Type title;
    Type value;
    Color valueColor;
    int titleWidth;  // points; 0 for a title on its own line
    int valueWidth;  // points; 0 for a value on the title's line
};

LookMetrics metricsOf(GamepadSliderRow::Look look) {
    switch (look) {
        case GamepadSliderRow::Look::inspector:
            return {Type::label13, Type::label12Mono, Color::gray900, 58, 56};
        case GamepadSliderRow::Look::fill:
            return {Type::label14, Type::label13Mono, Color::gray1000, 84, 52};
        case GamepadSliderRow::Look::stacked:
            break;
    }
    // The stacked look breaks out of the switch to here. Its zero widths are not applied as fixed
    // widths, since the constructor does that only for the one-line looks.
    return {Type::label13, Type::label13Mono, Color::gray1000, 0, 0};
}

}  // namespace

GamepadSliderRow::GamepadSliderRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, Look look,
                                   const QString& title, double minimum, double maximum,
                                   GamepadMetricBinding binding, Formatter format, QWidget* parent)
    : QWidget(parent), m_editor(&editor), m_binding(std::move(binding)), m_format(std::move(format)) {
    const LookMetrics metrics = metricsOf(look);
    m_title = new GeistLabel(schemes, title, metrics.title, Color::gray900);
    m_slider = new GamepadSlider(schemes, minimum, maximum);
    m_value = new GeistLabel(schemes, QString(), metrics.value, metrics.valueColor);
    m_slider->setAccessibleName(title);
    m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);

    if (look == Look::stacked) {
        auto* heading = new QHBoxLayout;
        heading->setContentsMargins(0, 0, 0, 0);
        heading->addWidget(m_title, 0, Qt::AlignVCenter);
        heading->addStretch(1);
        heading->addWidget(m_value, 0, Qt::AlignVCenter);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kStackedSpacing);
        // The labels were made without a parent; they become children of the row here, when the
        // heading joins a layout that is installed on it.
        column->addLayout(heading);
        column->addWidget(m_slider);
    } else {
        m_minimumTitleWidth = metrics.titleWidth;
        m_title->setFixedWidth(metrics.titleWidth);
        m_value->setFixedWidth(metrics.valueWidth);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kSpacing);
        row->addWidget(m_title, 0, Qt::AlignVCenter);
        // The slider alone stretches, so it takes what the fixed columns leave: an inspector row
        // 300 points wide gives it 300 - 58 - 56 - 2 * 12 = 162.
        row->addWidget(m_slider, 1, Qt::AlignVCenter);
        row->addWidget(m_value, 0, Qt::AlignVCenter);
    }

    connect(m_slider, &GamepadSlider::dragStarted, this, [this] {
        if (m_editor)
            m_editor->beginContinuousEdit();
    });
    // The refresh after the write corrects the text at once, while the knob stays under the
    // pointer because the slider holds `setValue` back during a drag.
    connect(m_slider, &GamepadSlider::valueMoved, this, [this](double value) {
        m_binding.write(value);
        refresh();
    });
    connect(m_slider, &GamepadSlider::dragEnded, this, [this] {
        if (m_editor)
            m_editor->endContinuousEdit();
        // With the drag over, the knob can take the stored value too, for example 0° after it was
        // pulled to 360°.
        refresh();
    });
    refresh();
}

// A row that goes while its slider is held must not leave the editor grouping every later write; the
// slider, deleted after this body, reaches nothing of the row.
GamepadSliderRow::~GamepadSliderRow() {
    // These connections would otherwise last until the QObject base goes, which is after the row's
    // own members are destroyed and its child widgets deleted. Once they are cut, `dragEnded` can
    // no longer close the edit, so it is closed by hand below.
    disconnect(m_slider, nullptr, this, nullptr);
    if (m_slider->isDragging() && m_editor)
        m_editor->endContinuousEdit();
}

// The text is made from the number as read, not from the slider: a stored value beyond the
// slider's range is written out as it is while the knob stands at the nearest end.
void GamepadSliderRow::refresh() {
    const double value = m_binding.read();
    m_value->setText(m_format(value));
    m_slider->setValue(value);
}

QString GamepadSliderRow::valueText() const {
    return m_value->text();
}

int GamepadSliderRow::titleWidthHint() const {
    // With the inspector look a title that needs 40 points still asks for 58, and one that needs
    // 70 asks for 70. In the stacked look the minimum stays 0.
    return std::max(m_minimumTitleWidth, m_title->sizeHint().width());
}

// Applies the width as given; the look's minimum enters only through `titleWidthHint`.
void GamepadSliderRow::setTitleWidth(int width) {
    m_title->setFixedWidth(width);
}

}  // namespace tavelo
