#pragma once

#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// A continuous horizontal slider over a range of real numbers, in the design's colours. Only the user's
// presses, drags and arrow keys report `valueMoved`, once per change; `setValue` from the owner is silent.
class GamepadInspectorSlider : public QWidget {
    Q_OBJECT

public:
    GamepadInspectorSlider(ColorSchemeSource& schemes, double minimum, double maximum,
                           QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Held within the range.
    void setValue(double value);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueMoved(double value);
    // A press-and-drag ended.
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF trackRect() const;
    double valueAt(qreal x) const;
    void moveTo(double value);

    double m_minimum;
    double m_maximum;
    double m_value;
    bool m_dragging = false;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
