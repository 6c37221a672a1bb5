/*
 * Shows one requirement as a symbol, texts and a status pill in a row. The constructor builds the
 * widgets once; after that, setState is the one place that changes what they show, so symbol,
 * colour, pill and the stored flag stay in agreement.
 */
#include "app/MacOnboardingPermissionCard.h"

#include <QHBoxLayout>

#include "app/MacOnboardingCardTextBlock.h"
#include "app/MacStatusPill.h"
#include "app/MacSymbolIcon.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSymbol.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

MacOnboardingPermissionCard::MacOnboardingPermissionCard(ColorSchemeSource& schemes, const QString& title,
                                                         const QString& systemImage, QWidget* parent)
    : GeistSurface(
          schemes,
          GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 12, QMargins(16, 16, 16, 16)),
          parent)
    , m_systemImage(systemImage)
    , m_symbol(new GeistSymbol(schemes, macSymbolIcon(systemImage), 18, Color::gray900))
    , m_texts(new MacOnboardingCardTextBlock(schemes, title, QString(), Type::heading16, Type::copy14))
    , m_pill(new MacStatusPill(schemes, QStringLiteral("Action needed"),
                               QStringLiteral("exclamationmark.triangle.fill"), MacInterfaceTone::warning)) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_symbol->setFixedSize(28, 28);
    // The fixed policy holds the pill to its size hint, so extra width goes to the texts.
    m_pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_texts, 1, Qt::AlignTop);
    // Adds to the row's own spacing: 12 + 12 leaves 24 between the texts and the pill.
    row->addSpacing(12);
    row->addWidget(m_pill, 0, Qt::AlignTop);
    contentLayout()->addLayout(row);
    // Comes last because it writes to all three widgets; a new card starts incomplete with an
    // empty subtitle.
    setState(QString(), false);
}

void MacOnboardingPermissionCard::setState(const QString& subtitle, bool isComplete) {
    m_isComplete = isComplete;
    // An unchanged subtitle is not set again, so repeated refreshes leave the label alone.
    if (m_texts->text()->text() != subtitle)
        m_texts->text()->setText(subtitle);
    // The card's own symbol is kept in m_systemImage, so a card that loses its permission can go
    // back from the check mark.
    m_symbol->setIcon(macSymbolIcon(isComplete ? QStringLiteral("checkmark.circle.fill") : m_systemImage));
    m_symbol->setColorToken(isComplete ? Color::blue700 : Color::gray900);
    if (isComplete)
        m_pill->setStatus(QStringLiteral("Ready"), QStringLiteral("checkmark"), MacInterfaceTone::success);
    else
        m_pill->setStatus(QStringLiteral("Action needed"), QStringLiteral("exclamationmark.triangle.fill"),
                          MacInterfaceTone::warning);
}

}  // namespace tavelo
