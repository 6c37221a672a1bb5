/*
 * Shows one piece of status content as a symbol beside two lines of text. The row starts blank,
 * and setContent compares each new content with what is shown and updates only the parts that
 * differ, so it can be called on every status change.
 */
#include "app/MacOnboardingStatusRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/MacSymbolIcon.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSymbol.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

MacOnboardingStatusRow::MacOnboardingStatusRow(ColorSchemeSource& schemes, QWidget* parent)
    : GeistSurface(schemes,
                   GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 6, QMargins(8, 8, 8, 8)),
                   parent)
    , m_symbol(new GeistSymbol(schemes, QIcon(), 13, Color::gray800))
    , m_title(new GeistLabel(schemes, QString(), Type::label13, Color::gray1000))
    , m_subtitle(new GeistLabel(schemes, QString(), Type::label12, Color::gray900)) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The fixed width keeps the titles of stacked rows aligned, whatever the shape of their
    // symbols.
    m_symbol->setFixedWidth(16);
    auto* texts = new QWidget;
    auto* stack = new QVBoxLayout(texts);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1);
    stack->addWidget(m_title);
    stack->addWidget(m_subtitle);
    row->addWidget(m_symbol);
    row->addWidget(texts, 1);
    contentLayout()->addLayout(row);
}

void MacOnboardingStatusRow::setContent(const MacOnboardingStatusRowContent& content) {
    // Must be worked out before m_content is overwritten, or the comparison would find no
    // difference. The null icon test covers a first content equal to the default one, which would
    // otherwise count as unchanged.
    const bool symbolChanged = content.isComplete != m_content.isComplete ||
                               content.systemImage != m_content.systemImage || m_symbol->icon().isNull();
    m_content = content;
    if (symbolChanged) {
        m_symbol->setIcon(macSymbolIcon(content.isComplete ? QStringLiteral("checkmark.circle.fill")
                                                           : content.systemImage));
        // The colour changes together with the icon, so blue goes only with a complete row.
        m_symbol->setColorToken(content.isComplete ? Color::blue700 : Color::gray800);
    }
    if (m_title->text() != content.title)
        m_title->setText(content.title);
    if (m_subtitle->text() != content.subtitle)
        m_subtitle->setText(content.subtitle);
}

}  // namespace tavelo
