#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QColor;
class QPainter;

namespace tavelo {

// One line of text centred on a point, shrunk to fit an available width down to a minimum scale, then cut
// short with an ellipsis: where a face's labels and text icons go, and what they cover.
class GamepadFittedText {
public:
    GamepadFittedText(const QString& text, const QFont& font, QPointF center, double availableWidth,
                      double minimumScale);

    // Draws the text in `color` (nothing when it is clear or there is no text).
    void draw(QPainter& painter, const QColor& color) const;
    // What the text can cover, its ink and its line box, in the painter's coordinates; null without text.
    QRectF bounds() const;

private:
    // The baseline's start, before the scale about the centre.
    QPointF origin() const { return QPointF(-m_width / 2, m_baseline); }

    QString m_shown;
    QFont m_font;
    QPointF m_center;
    double m_scale = 1;
    double m_width = 0;     // the shown text's advance, before the scale
    double m_baseline = 0;  // below the centre, before the scale
};

}  // namespace tavelo
