/*
 * Builds a pill from a title, a symbol name and a tone, and later touches only the parts that
 * differ from what it shows.
 */
#include "app/MacStatusPill.h"

#include "app/MacSymbolIcon.h"

namespace tavelo {

MacStatusPill::MacStatusPill(ColorSchemeSource& schemes, const QString& title, const QString& systemImage,
                             MacInterfaceTone tone, QWidget* parent)
    : GeistPill(schemes, title, macSymbolIcon(systemImage), Geist::TypographyToken::label13, toneColors(tone),
                QMargins(12, 8, 12, 8), parent)
    , m_tone(tone)
    , m_systemImage(systemImage) {}

void MacStatusPill::setStatus(const QString& title, const QString& systemImage, MacInterfaceTone tone) {
    if (title != text())
        setText(title);
    // The name is kept and compared because a QIcon cannot be compared with another for equality.
    if (systemImage != m_systemImage) {
        m_systemImage = systemImage;
        setIcon(macSymbolIcon(systemImage));
    }
    if (tone != m_tone) {
        m_tone = tone;
        setColors(toneColors(tone));
    }
}

}  // namespace tavelo
