#pragma once

#include <QWidget>
#include <functional>

class QSlider;

namespace tavelo {

class ColorSchemeSource;
class GeistLabel;

// A row label, a continuous slider over [minimum, maximum] and the value's read-out 56
// points wide. Each move of the slider reports its value at once (`valueChanged`), with no coalescing;
// `setValue` only shows a value and reports nothing.
class GamepadOutputSliderRow : public QWidget {
    Q_OBJECT

public:
    using Readout = std::function<QString(double)>;

    GamepadOutputSliderRow(ColorSchemeSource& schemes, const QString& rowLabel, double minimum,
                           double maximum, Readout readout, QWidget* parent = nullptr);

    void setValue(double value);
    double value() const;
    QString readoutText() const;
    QSlider* slider() const { return m_slider; }
    // The row label's column: at least 58 points, and as wide as the widest label of the rows it is lined
    // up with, so their sliders start at one edge.
    int labelWidthHint() const;
    void setLabelWidth(int width);

signals:
    void valueChanged(double value);

private:
    double valueAt(int position) const;

    static constexpr int minimumLabelWidth = 58;

    // Enough positions that a drag feels continuous and every read-out step is reachable.
    static constexpr int positionCount = 1000;
    double m_minimum;
    double m_maximum;
    Readout m_readout;
    GeistLabel* m_label;
    QSlider* m_slider;
    GeistLabel* m_readoutLabel;
};

}  // namespace tavelo
