#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistFocusRing;

// The rounded box a metric field's text sits in: a fill and a border drawn inside its rectangle, and the
// kit's focus ring around it while the text field inside has the keyboard's focus.
class GamepadMetricBox : public QWidget {
    Q_OBJECT

public:
    explicit GamepadMetricBox(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    // Rings the box while `field`, inside it, shows the keyboard's focus. Once.
    void ringFocusOf(QWidget* field);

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
    GeistSchemeLink m_scheme;
    QPointer<GeistFocusRing> m_focusRing;
};

}  // namespace tavelo
