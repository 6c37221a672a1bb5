/*
 * Fits one line of text once, in the constructor, and keeps the scale, the shown string and its
 * metrics. Drawing and measuring both start from those stored values, so the reported area follows
 * what is painted. Lengths are stored unscaled and scaled about the centre.
 */
#include "model/render/GamepadFittedText.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "model/render/GamepadControlFaceLayout.h"

namespace tavelo {

GamepadFittedText::GamepadFittedText(const QString& text, const QFont& font, QPointF center,
                                     double availableWidth, double minimumScale)
    : m_font(font), m_center(center) {
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(font);
    const double natural = metrics.horizontalAdvance(text);
    m_scale = GamepadControlFaceLayout::fittingScale(natural, availableWidth, minimumScale);
    m_shown = text;
    // True when the minimum scale still leaves the text too wide. The cut is measured unscaled:
    // with 60 available and a scale of 0.5, the text is elided to 120.
    if (natural * m_scale > availableWidth)
        m_shown = metrics.elidedText(text, Qt::ElideRight, std::max(availableWidth / m_scale, 0.0));
    m_width = metrics.horizontalAdvance(m_shown);
    // Centres the line box: ascent 12 and descent 4 put the baseline 4 below the centre, so the
    // box runs from -8 to 8.
    m_baseline = (metrics.ascent() - metrics.descent()) / 2;
}

void GamepadFittedText::draw(QPainter& painter, const QColor& color) const {
    if (m_shown.isEmpty() || color.alpha() == 0)
        return;
    painter.save();
    painter.translate(m_center);
    painter.scale(m_scale, m_scale);
    painter.setFont(m_font);
    painter.setPen(color);
    painter.drawText(origin(), m_shown);
    painter.restore();
}

QRectF GamepadFittedText::bounds() const {
    if (m_shown.isEmpty())
        return {};
    const QFontMetricsF metrics(m_font);
    // Glyph ink can overhang the advance width, so the line box is united with the ink's
    // rectangle.
    const QRectF line(0, -metrics.ascent(), m_width, metrics.ascent() + metrics.descent());
    const QRectF covered = metrics.boundingRect(m_shown).united(line).translated(origin());
    return QRectF(m_center + covered.topLeft() * m_scale, covered.size() * m_scale);
}

}  // namespace tavelo
