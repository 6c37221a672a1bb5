#pragma once

#include <QWidget>
#include <functional>

class QSlider;

namespace tavelo {

class ColorSchemeSource;
class GeistLabel;

// A row label 58 points wide, a continuous slider over [minimum, maximum] and the value's read-out 56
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

signals:
    void valueChanged(double value);

private:
    double valueAt(int position) const;

    // Enough positions that a drag feels continuous and every read-out step is reachable.
    static constexpr int positionCount = 1000;
    double m_minimum;
    double m_maximum;
    Readout m_readout;
    QSlider* m_slider;
    GeistLabel* m_readoutLabel;
};

}  // namespace tavelo
