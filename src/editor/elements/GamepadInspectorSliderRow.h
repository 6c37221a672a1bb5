#pragma once

#include <QWidget>
#include <functional>

#include "design/ColorSchemeSource.h"

namespace tavelo {

class GamepadInspectorSlider;
class GeistLabel;

// One slider row of an inspector section: its label in a 58-point column, the slider, and the value as
// text in a 56-point column at the trailing edge. The owner sets the value; the user's moves come out of
// `valueMoved`.
class GamepadInspectorSliderRow : public QWidget {
    Q_OBJECT

public:
    using Formatter = std::function<QString(double)>;

    GamepadInspectorSliderRow(ColorSchemeSource& schemes, const QString& title, double minimum,
                              double maximum, Formatter format, QWidget* parent = nullptr);

    void setValue(double value);
    GamepadInspectorSlider* slider() const { return m_slider; }
    QString valueText() const;

signals:
    void valueMoved(double value);

private:
    GamepadInspectorSlider* m_slider;
    GeistLabel* m_value;
    Formatter m_format;
};

}  // namespace tavelo
