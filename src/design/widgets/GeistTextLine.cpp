/*
 * Draws one line of text, elided to the width the layout grants. The size hint comes from the
 * font, not the text, so a new text needs a repaint but no new layout. Shortening happens at each
 * paint, and the full text stays stored for when the widget widens.
 */
#include "design/widgets/GeistTextLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "design/widgets/GeistAccessibleText.h"

namespace tavelo {

GeistTextLine::GeistTextLine(ColorSchemeSource& schemes, Geist::TypographyToken typography,
                             Geist::ColorToken color, QWidget* parent)
    : QWidget(parent)
    , m_style(GeistTypographyModifier{typography}.resolve())
    , m_color(color)
    , m_scheme(schemes, this, [this] { update(); }) {
    setFont(m_style.font);
    const QFontMetricsF metrics(m_style.font);
    // One ellipsis wide, rounded up to whole points, so long text never forces the layout wider.
    m_sizeHint = QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("\u2026")))),
                       static_cast<int>(std::ceil(metrics.height())));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GeistTextLine::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleNameIfNew(this, m_text);
    update();
}

QString GeistTextLine::shownText() const {
    QString oneLine = m_text;
    // Line breaks become spaces, since only a single baseline is drawn.
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QFontMetricsF(m_style.font).elidedText(oneLine, Qt::ElideRight, contentsRect().width());
}

QSize GeistTextLine::sizeHint() const {
    const QMargins margins = contentsMargins();
    return m_sizeHint + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize GeistTextLine::minimumSizeHint() const {
    return sizeHint();
}

void GeistTextLine::paintEvent(QPaintEvent*) {
    const QRectF area = contentsRect();
    const QFontMetricsF metrics(m_style.font);
    const QString shown = shownText();
    const qreal top = area.top() + (area.height() - metrics.height()) / 2;
    // Right-to-left layouts align the line's end with the right edge, measured on the elided text
    // rather than the full one.
    const qreal left =
        layoutDirection() == Qt::RightToLeft ? area.right() - metrics.horizontalAdvance(shown) : area.left();
    QPainter painter(this);
    painter.setFont(m_style.font);
    painter.setPen(textColor());
    // Drawing at a point places the baseline there, hence the ascent added to the top.
    painter.drawText(QPointF(left, top + metrics.ascent()), shown);
}

}  // namespace tavelo
