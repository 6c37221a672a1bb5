/*
 * Draws a full-width menu row by hand: a leading symbol, one line of text and a chevron on a
 * rounded surface. The owner sets the face through setFace and fills the menu, while a click only
 * pops that menu up below the row. The size hints and paintEvent work from the same metrics, so a
 * change to a constant moves both the requested size and the drawing.
 */
#include "editor/inspector/GamepadDevicePresetMenuButton.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <cmath>

#include "design/Geist.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

// Points.
constexpr qreal rowHeight = 40;
constexpr qreal horizontalPadding = 12;
constexpr qreal spacing = 8;
constexpr qreal phoneSymbolSize = 16;
constexpr qreal chevronSize = 10;
constexpr qreal cornerRadius = 6;

}  // namespace

GamepadDevicePresetMenuButton::GamepadDevicePresetMenuButton(ColorSchemeSource& schemes, QWidget* parent)
    : QAbstractButton(parent)
    , m_menu(new QMenu(this))
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // With tab focus only, a mouse click opens the menu without moving the keyboard focus to the
    // row.
    setFocusPolicy(Qt::TabFocus);
    // The point (0, height()) is the row's lower left corner, mapped to screen coordinates as
    // popup expects. popup returns at once, so the click handler doesn't wait for a choice.
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(mapToGlobal(QPoint(0, height()))); });
}

void GamepadDevicePresetMenuButton::setFace(const QString& symbol, const QString& text) {
    // An unchanged face returns early, so owners can call this on every refresh without causing a
    // new layout or repaint.
    if (symbol == m_symbol && text == this->text())
        return;
    m_symbol = symbol;
    setText(text);
    // The size hint depends on the text width, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize GamepadDevicePresetMenuButton::sizeHint() const {
    const qreal textWidth =
        QFontMetricsF(Geist::font(Geist::TypographyToken::label14)).horizontalAdvance(text());
    // The fixed parts add up to 24 + 16 + 8 + 16 + 10 = 74. A text 100.3 wide gives 174.3, rounded
    // up to 175 so that the fraction isn't lost and the text cut short.
    const qreal width =
        2 * horizontalPadding + phoneSymbolSize + spacing + textWidth + 2 * spacing + chevronSize;
    return QSize(int(std::ceil(width)), int(rowHeight));
}

// The width is 24 + 16 + 16 + 10 = 66. At that width paintEvent puts the text's left edge at 36
// and the chevron's at 44, which leaves 44 - 8 - 36 = 0 for the text.
QSize GamepadDevicePresetMenuButton::minimumSizeHint() const {
    // The name is elided before the row grows past its column.
    return QSize(int(2 * horizontalPadding + phoneSymbolSize + 2 * spacing + chevronSize), int(rowHeight));
}

void GamepadDevicePresetMenuButton::paintEvent(QPaintEvent*) {
    using Color = Geist::ColorToken;
    const ColorScheme scheme = m_scheme.scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Opacity affects only what is drawn after it is set, so this has to come before the surface.
    if (!isEnabled())
        painter.setOpacity(0.5);
    GeistPainting::paintRoundedSurface(painter, rect(), cornerRadius, Geist::color(Color::gray100, scheme),
                                       Geist::color(Color::grayAlpha400, scheme), 1);
    const QColor ink = Geist::color(Color::gray1000, scheme);
    const QRectF area = QRectF(rect()).adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const qreal middle = area.center().y();
    GamepadSymbolRenderer::draw(
        painter, m_symbol,
        QRectF(area.left(), middle - phoneSymbolSize / 2, phoneSymbolSize, phoneSymbolSize), ink);
    const QRectF chevron(area.right() - chevronSize, middle - chevronSize / 2, chevronSize, chevronSize);
    GamepadSymbolRenderer::draw(painter, QStringLiteral("chevron.down"), chevron, ink);
    // The text gets what remains between the symbol and the chevron, with one spacing on either
    // side. In a row 200 wide it starts at 36, the chevron at 178, and the text has 134.
    const QRectF textArea(area.left() + phoneSymbolSize + spacing, area.top(),
                          chevron.left() - spacing - (area.left() + phoneSymbolSize + spacing),
                          area.height());
    // This must be the font that sizeHint measures with, or the hint would no longer fit the text.
    const QFont font = Geist::font(Geist::TypographyToken::label14);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textArea.width()));
    // Drawn last so that the surface can't cover the ring.
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, rect(), cornerRadius, scheme);
}

}  // namespace tavelo
