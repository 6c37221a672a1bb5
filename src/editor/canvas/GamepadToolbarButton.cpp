/*
 * Draws a toolbar button from a named symbol, with a chevron if it opens a menu and a coloured
 * face while it is active. The constructor fixes the size; afterwards setSymbol() and setActive()
 * change the look and ask for a repaint only for a new value. paintEvent() asks m_scheme for the
 * colours each time and layers the face, symbol, chevron and focus ring in that order.
 */
#include "editor/canvas/GamepadToolbarButton.h"

#include <QPainter>

#include "design/Geist.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

constexpr int kSymbolFrame = 32;   // points
constexpr int kChevronWidth = 12;  // points
constexpr int kChevronSize = 10;   // points
constexpr int kMenuPadding = 8;    // left and right of a menu label
constexpr int kSpacing = 8;        // between symbol and chevron
constexpr double kActiveRadius = 6;

}  // namespace

GamepadToolbarButton::GamepadToolbarButton(QString symbol, int symbolSize, bool opensMenu,
                                           std::function<ColorScheme()> scheme, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
    , m_symbolSize(symbolSize)
    , m_opensMenu(opensMenu)
    , m_scheme(std::move(scheme))
    , m_focusRing(new GeistFocusRing(this)) {
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a click leaves the focus where it was, as the toolbar of a desktop app does.
    setFocusPolicy(Qt::TabFocus);
    // sizeHint() reads m_opensMenu, so this has to come after that member is set.
    setFixedSize(sizeHint());
}

QSize GamepadToolbarButton::sizeHint() const {
    if (!m_opensMenu)
        return QSize(kSymbolFrame, kSymbolFrame);
    // Adds up to 8 + 32 + 8 + 12 + 8 = 68 wide, and 32 high like the plain button.
    return QSize(kMenuPadding + kSymbolFrame + kSpacing + kChevronWidth + kMenuPadding, kSymbolFrame);
}

void GamepadToolbarButton::setSymbol(const QString& symbol) {
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void GamepadToolbarButton::setActive(bool active) {
    if (active == m_isActive)
        return;
    m_isActive = active;
    update();
}

void GamepadToolbarButton::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF symbolFrame(m_opensMenu ? kMenuPadding : 0, 0, kSymbolFrame, kSymbolFrame);
    const bool ringShown = m_focusRing->isShown();
    if (m_isActive) {
        // The active face draws back while the focus ring is shown, leaving space between the two.
        // Its corner radius shrinks along but not below 2: an inset of 3 would give 3, one of 5
        // gives 2.
        const qreal inset = ringShown ? GeistFocusRing::accentFaceInset : 0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Geist::color(Geist::ColorToken::blue700, scheme));
        painter.drawPath(GeistPainting::continuousRoundedRect(
            symbolFrame.adjusted(inset, inset, -inset, -inset), std::max(kActiveRadius - inset, 2.0)));
    }
    const QColor ink = m_isActive ? QColor(Qt::white) : Geist::color(Geist::ColorToken::gray1000, scheme);
    // Centres the symbol in its frame: a symbol size of 16 leaves (32 - 16) / 2 = 8 on each side.
    const double inset = (kSymbolFrame - m_symbolSize) / 2.0;
    GamepadSymbolRenderer::draw(painter, m_symbol, symbolFrame.adjusted(inset, inset, -inset, -inset), ink);
    if (m_opensMenu) {
        // The chevron's column starts at 8 + 32 + 8 = 48; the chevron is 10 wide in a column of
        // 12, hence the 1 added at its left.
        const QRectF chevron(symbolFrame.right() + kSpacing, 0, kChevronWidth, kSymbolFrame);
        const double top = (kSymbolFrame - kChevronSize) / 2.0;
        GamepadSymbolRenderer::draw(painter, QStringLiteral("chevron.down"),
                                    QRectF(chevron.left() + 1, top, kChevronSize, kChevronSize), ink);
    }
    // The ring goes round the whole button, chevron included, while the active face covers the
    // symbol's frame alone.
    if (ringShown)
        GeistFocusRing::paint(painter, QRectF(rect()), kActiveRadius, scheme);
}

}  // namespace tavelo
