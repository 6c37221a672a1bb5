/*
 * Builds a capsule from a symbol and a label side by side and keeps both in one text colour. Fill
 * and border go through capsuleStyle() to the surface underneath, which also holds the padding.
 */
#include "design/widgets/GeistPill.h"

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSymbol.h"

namespace tavelo {

namespace {

// Space between the symbol and the text, in points.
constexpr int symbolSpacing = 6;

GeistSurfaceStyle capsuleStyle(const GeistPillColors& colors, const QMargins& padding) {
    return GeistSurfaceStyle::capsuleShaped(colors.fill, colors.border, padding);
}

}  // namespace

GeistPill::GeistPill(ColorSchemeSource& schemes, const QString& text, const QIcon& icon,
                     Geist::TypographyToken typography, const GeistPillColors& colors,
                     const QMargins& padding, QWidget* parent)
    : GeistSurface(schemes, capsuleStyle(colors, padding), parent), m_colors(colors) {
    // Created before the symbol, whose size is read from this label's font.
    m_label = new GeistLabel(schemes, text, typography, colors.text, this);
    // The symbol is as tall as the text's letters.
    m_symbol = new GeistSymbol(schemes, icon, m_label->textStyle().font.pixelSize(), colors.text, this);
    // A hidden widget takes neither room nor spacing in the box layout, so without an icon the
    // text starts right at the padding.
    m_symbol->setVisible(!icon.isNull());
    contentLayout()->setDirection(QBoxLayout::LeftToRight);
    contentLayout()->setSpacing(symbolSpacing);
    contentLayout()->addWidget(m_symbol, 0, Qt::AlignVCenter);
    contentLayout()->addWidget(m_label, 1, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void GeistPill::setText(const QString& text) {
    m_label->setText(text);
}

QString GeistPill::text() const {
    return m_label->text();
}

void GeistPill::setIcon(const QIcon& icon) {
    m_symbol->setIcon(icon);
    m_symbol->setVisible(!icon.isNull());
}

void GeistPill::setColors(const GeistPillColors& colors) {
    m_colors = colors;
    m_label->setColorToken(colors.text);
    m_symbol->setColorToken(colors.text);
    // GeistPillColors carries no padding, so it is read back from the current style; a recoloured
    // pill keeps its size.
    setSurfaceStyle(capsuleStyle(colors, surfaceStyle().padding));
}

}  // namespace tavelo
