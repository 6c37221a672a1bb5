/*
 * Draws one step as a button made of child widgets: a symbol beside a title stacked over a
 * subtitle. The children draw the content, while paintEvent adds only the selected background and
 * the focus ring behind them. Selection and the subtitle's line count are set from outside; a
 * click changes neither by itself. Size hints come from the inner layout, so a new line count
 * reaches the surrounding layout through updateGeometry.
 */
#include "app/MacOnboardingStepRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/MacSymbolIcon.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "design/widgets/GeistSymbol.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

MacOnboardingStepRow::MacOnboardingStepRow(ColorSchemeSource& schemes, MacOnboardingStep step,
                                           QWidget* parent)
    : QAbstractButton(parent)
    , m_step(step)
    , m_symbol(new GeistSymbol(schemes, macSymbolIcon(onboardingStepSystemImage(step)), 14, Color::gray900))
    , m_title(new GeistLabel(schemes, onboardingStepTitle(step), Type::heading14, Color::gray1000))
    , m_subtitle(new GeistLabel(schemes, onboardingStepSubtitle(step), Type::label12, Color::gray900))
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    // paintEvent never draws this text; it gives accessibility tools a name for the button.
    setText(onboardingStepTitle(step));
    // A button is one fixed line high by default; this one is as tall as its wrapped subtitle.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets the parent layout ask for the height at a given width, which wrapped text needs.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    m_subtitle->setMaximumLineCount(2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_symbol->setFixedWidth(18);
    auto* texts = new QWidget;
    auto* stack = new QVBoxLayout(texts);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    stack->addWidget(m_title);
    stack->addWidget(m_subtitle);
    row->addWidget(m_symbol);
    row->addWidget(texts, 1);
    // Keeps the text 20 pixels from the right edge, margin included. A row 196 wide leaves it 196
    // - 12 - 18 - 12 - 8 - 12 = 134.
    row->addSpacing(8);
    // The row takes every click itself.
    for (QWidget* child : {static_cast<QWidget*>(m_symbol), texts})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MacOnboardingStepRow::setSubtitleLineCount(int lines) {
    const int count = std::clamp(lines, 0, 2);
    // A hidden subtitle counts as 0 whatever its line maximum, because hiding leaves that maximum
    // untouched. Going from 1 to 0 and back to 1 therefore still shows the label again, while a
    // repeated count costs no new layout.
    if (count == (m_subtitle->isHidden() ? 0 : m_subtitle->maximumLineCount()))
        return;
    m_subtitle->setVisible(count > 0);
    if (count > 0)
        m_subtitle->setMaximumLineCount(count);
    updateGeometry();
}

void MacOnboardingStepRow::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The symbol holds its own colour, so it is told here; the background is read from m_selected
    // at the next paint.
    m_symbol->setColorToken(selected ? Color::gray1000 : Color::gray900);
    update();
}

QSize MacOnboardingStepRow::sizeHint() const {
    return layout()->sizeHint();
}

QSize MacOnboardingStepRow::minimumSizeHint() const {
    return layout()->minimumSize();
}

void MacOnboardingStepRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = m_scheme.scheme();
    if (m_selected)
        GeistPainting::paintRoundedSurface(painter, QRectF(rect()), 6,
                                           Geist::color(Color::background100, scheme),
                                           Geist::color(Color::grayAlpha400, scheme), 1);
    // Painted after the background so that the ring stays visible on a selected row.
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, QRectF(rect()), 6, scheme);
}

}  // namespace tavelo
