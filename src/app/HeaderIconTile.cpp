/*
 * Shows a symbol centred on a fixed-size rounded surface; the constructor and setSystemImage both
 * turn a name into an icon with macSymbolIcon, and a change swaps the icon inside the same symbol
 * widget.
 */
#include "app/HeaderIconTile.h"

#include "app/MacSymbolIcon.h"
#include "design/widgets/GeistSymbol.h"

namespace tavelo {

HeaderIconTile::HeaderIconTile(ColorSchemeSource& schemes, const QString& systemImage, QWidget* parent)
    : GeistSurface(
          schemes,
          GeistSurfaceStyle::rounded(Geist::ColorToken::gray100, Geist::ColorToken::grayAlpha400, 12), parent)
    , m_symbol(new GeistSymbol(schemes, macSymbolIcon(systemImage), 24, Geist::ColorToken::gray1000)) {
    setFixedSize(48, 48);
    contentLayout()->addWidget(m_symbol, 0, Qt::AlignCenter);
}

void HeaderIconTile::setSystemImage(const QString& systemImage) {
    m_symbol->setIcon(macSymbolIcon(systemImage));
}

}  // namespace tavelo
