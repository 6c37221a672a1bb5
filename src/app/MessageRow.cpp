/*
 * Lays a warning triangle and a text side by side on a rounded surface, with fill, border and text
 * colour all taken from one tone. Everything is set up in the constructor.
 */
#include "app/MessageRow.h"

#include "app/MacSymbolIcon.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSymbol.h"

namespace tavelo {

MessageRow::MessageRow(ColorSchemeSource& schemes, const QString& text, MacInterfaceTone tone,
                       QWidget* parent)
    : GeistSurface(schemes,
                   GeistSurfaceStyle::rounded(toneColors(tone).fill, toneColors(tone).border, 6,
                                              QMargins(12, 8, 12, 8)),
                   parent) {
    const GeistPillColors colors = toneColors(tone);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* symbol = new GeistSymbol(schemes, macSymbolIcon(QStringLiteral("exclamationmark.triangle.fill")),
                                   13, colors.text);
    m_label = new GeistLabel(schemes, text, Geist::TypographyToken::copy13, colors.text);
    m_label->setMaximumLineCount(0);
    // Top alignment keeps the triangle beside the first line when the text wraps; the label's
    // stretch of 1 gives it the remaining width.
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(m_label, 1);
    contentLayout()->addLayout(row);
}

}  // namespace tavelo
