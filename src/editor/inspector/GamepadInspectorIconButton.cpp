/*
 * Draws a button of fixed size that consists of one centred symbol, repainting when the symbol,
 * the colour token or the scheme link calls for it.
 */
#include "editor/inspector/GamepadInspectorIconButton.h"

#include <QPainter>

#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

GamepadInspectorIconButton::GamepadInspectorIconButton(ColorSchemeSource& schemes, const QString& symbol,
                                                       int pointSize, QSize frame, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_pointSize(pointSize)
    , m_frame(frame)
    , m_scheme(schemes, this, [this] { update(); }) {
    setFixedSize(frame);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click does not put the focus on it.
    setFocusPolicy(Qt::TabFocus);
}

void GamepadInspectorIconButton::setSymbol(const QString& symbol) {
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void GamepadInspectorIconButton::setColorToken(Geist::ColorToken token) {
    m_color = token;
    update();
}

QColor GamepadInspectorIconButton::tint() const {
    // Being disabled overrides the chosen token without replacing it, so the colour returns once
    // the button is enabled.
    return Geist::color(isEnabled() ? m_color : Geist::ColorToken::gray700, m_scheme.scheme());
}

void GamepadInspectorIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = tint();
    if (isDown())
        color.setAlphaF(0.6F);
    // Centres a square of m_pointSize: a 14 symbol in a 32 wide button starts at x = 9.
    const QRectF box(QPointF((width() - m_pointSize) / 2.0, (height() - m_pointSize) / 2.0),
                     QSizeF(m_pointSize, m_pointSize));
    GamepadSymbolRenderer::draw(painter, m_symbol, box, color);
}

}  // namespace tavelo
