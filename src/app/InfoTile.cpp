/*
 * Builds a fixed-height tile whose caption is set once, while the value label is kept so that
 * later updates change its text in place.
 */
#include "app/InfoTile.h"

#include "design/widgets/GeistLabel.h"

namespace tavelo {

InfoTile::InfoTile(ColorSchemeSource& schemes, const QString& title, const QString& value, bool mono,
                   QWidget* parent)
    : GeistSurface(schemes,
                   GeistSurfaceStyle::rounded(Geist::ColorToken::gray100, Geist::ColorToken::grayAlpha400, 6,
                                              QMargins(12, 0, 12, 0)),
                   parent) {
    setFixedHeight(tileHeight);
    contentLayout()->setSpacing(4);
    // This stretch and the one after the value share the spare height, which keeps the two labels
    // centred vertically as a pair.
    contentLayout()->addStretch();
    contentLayout()->addWidget(
        new GeistLabel(schemes, title, Geist::TypographyToken::label12, Geist::ColorToken::gray900));
    m_value = new GeistLabel(schemes, value,
                             mono ? Geist::TypographyToken::label14Mono : Geist::TypographyToken::label14,
                             Geist::ColorToken::gray1000);
    m_value->setMinimumScaleFactor(0.7);
    contentLayout()->addWidget(m_value);
    contentLayout()->addStretch();
}

void InfoTile::setValue(const QString& value) {
    // Setting the text already shown leaves the label untouched.
    if (value != m_value->text())
        m_value->setText(value);
}

}  // namespace tavelo
