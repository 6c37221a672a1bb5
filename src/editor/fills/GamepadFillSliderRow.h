#pragma once

#include <QWidget>
#include <functional>

class QSlider;

namespace tavelo {

struct GamepadFillEditorContext;
class GeistLabel;

// A labelled slider of the fill tabs: the label (84 points), a slider over [minimum, maximum] without
// steps, and the value's text (52 points). A drag writes every value it passes through as one undo step;
// a click or a key writes once.
class GamepadFillSliderRow : public QWidget {
    Q_OBJECT

public:
    struct Binding {
        std::function<double()> get;
        std::function<void(double)> set;
        std::function<QString(double)> text;
    };

    GamepadFillSliderRow(GamepadFillEditorContext& context, const QString& label, double minimum,
                         double maximum, Binding binding, QWidget* parent = nullptr);

    void refresh();
    QSlider* slider() const { return m_slider; }
    QString valueText() const;
    // The slider position of a value, and the value of a position (the slider counts in 1/1000 of the range).
    int position(double value) const;
    double value(int position) const;

private:
    GamepadFillEditorContext& m_context;
    double m_minimum;
    double m_maximum;
    Binding m_binding;
    QSlider* m_slider;
    GeistLabel* m_value;
    bool m_refreshing = false;
};

}  // namespace tavelo
