/*
 * Draws a single symbol as a button of fixed size, with an optional background behind it and a
 * focus ring on top. The setters only store state and ask for a repaint; colours are looked up
 * while painting, so scheme and enabled state need no copies here.
 */
#include "editor/fills/GamepadFillSymbolButton.h"

#include <QPainter>

#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

constexpr qreal cornerRadius = 6;

}  // namespace

GamepadFillSymbolButton::GamepadFillSymbolButton(ColorSchemeSource& schemes, const QString& symbol,
                                                 QSize frame, int symbolSize, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_frame(frame)
    , m_symbolSize(symbolSize)
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    setFixedSize(frame);
    setCursor(Qt::PointingHandCursor);
    // The Tab key reaches the button, but a click does not take focus, so a text field being
    // edited keeps it.
    setFocusPolicy(Qt::TabFocus);
}

void GamepadFillSymbolButton::setSymbol(const QString& symbol) {
    // exchange stores the new symbol and returns the old one, so the comparison is old against new
    // and an unchanged symbol costs no repaint.
    if (std::exchange(m_symbol, symbol) != symbol)
        update();
}

void GamepadFillSymbolButton::setBackgroundToken(std::optional<Geist::ColorToken> token) {
    if (std::exchange(m_background, token) != token)
        update();
}

void GamepadFillSymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = m_scheme.scheme();
    if (m_background)
        painter.fillPath(GeistPainting::continuousRoundedRect(QRectF(rect()), cornerRadius),
                         Geist::color(*m_background, scheme));
    // The symbol's square is centred whatever the frame's proportions: size 15 in a 28 by 32 frame
    // starts at 6.5, 8.5.
    QRectF box(0, 0, m_symbolSize, m_symbolSize);
    box.moveCenter(QRectF(rect()).center());
    // The token depends on the enabled state at this moment; Qt repaints a widget when that state
    // changes, so the colour follows.
    GamepadSymbolRenderer::draw(painter, m_symbol, box, Geist::color(currentColorToken(), scheme));
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, QRectF(rect()), cornerRadius, scheme);
}

}  // namespace tavelo
