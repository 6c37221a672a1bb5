#pragma once

#include <QColor>
#include <QWidget>

namespace tavelo {

// The rounded box a metric field's text sits in: a fill and a border drawn inside its rectangle.
class GamepadMetricBox : public QWidget {
    Q_OBJECT

public:
    explicit GamepadMetricBox(QWidget* parent = nullptr);

    void setLook(const QColor& fill, const QColor& border, qreal borderWidth, qreal cornerRadius);

    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }
    qreal borderWidth() const { return m_borderWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
    qreal m_borderWidth = 1;
    qreal m_cornerRadius = 6;
};

}  // namespace tavelo
