/*
 * Paints a push button whose look is worked out afresh from style, scheme, enabled and pressed
 * state whenever it is needed. The size hints, painting and hit testing all take it from
 * appearance(), so they agree on padding and corner radius. contentWidth measures icon and label
 * for a given font, fittedFont shrinks that font to the room at hand, and paintEvent cuts what
 * still does not fit.
 */
#include "design/widgets/GeistButton.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <cmath>

#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"

namespace tavelo {

namespace {

// Space between an icon and the label, in points.
constexpr qreal iconSpacing = 6;

}  // namespace

GeistButton::GeistButton(ColorSchemeSource& schemes, const QString& text, Geist::ButtonVariant variant,
                         Geist::ControlSize size, QWidget* parent)
    : QAbstractButton(parent)
    , m_style{variant, size}
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    setText(text);
    // Like a label, the button never grows past its content; it may shrink while the text can shrink.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // appearance() reads only the enabled and pressed states, so a pointer passing over needs no
    // repaint.
    setAttribute(Qt::WA_Hover, false);
    connect(this, &QAbstractButton::clicked, this, &GeistButton::showMenu);
}

void GeistButton::setMenu(QMenu* menu) {
    m_menu = menu;
}

// Runs on every click. m_menu turns null by itself when the menu is deleted, and a click then
// opens nothing.
void GeistButton::showMenu() {
    if (!m_menu)
        return;
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void GeistButton::setButtonStyle(GeistButtonStyle style) {
    m_style = style;
    updateGeometry();
    update();
}

GeistButtonAppearance GeistButton::appearance() const {
    return m_style.resolve(m_scheme.scheme(), {.enabled = isEnabled(), .pressed = isDown()});
}

QSize GeistButton::iconPointSize(const QFont& font) const {
    if (icon().isNull())
        return {};
    // A symbol matches the size of the text it stands beside.
    return QSize(font.pixelSize(), font.pixelSize());
}

qreal GeistButton::contentWidth(const QFont& font) const {
    qreal width = m_textWidths.width(font, text());
    // With a 14-pixel font and a label 40 wide this gives 40 + 14 + 6 = 60; an icon alone takes no
    // spacing.
    if (!icon().isNull())
        width += iconPointSize(font).width() + (text().isEmpty() ? 0 : iconSpacing);
    return width;
}

QFont GeistButton::fittedFont(const GeistButtonAppearance& appearance, qreal availableWidth) const {
    const QFont& font = appearance.text.font;
    const qreal natural = contentWidth(font);
    // The second test keeps a zero width out of the division below when the available width is
    // negative.
    if (natural <= availableWidth || natural <= 0)
        return font;
    // Content 120 wide in a room of 90 asks for a scale of 0.75, with the style's minimum as the
    // floor.
    return GeistPainting::shrunkFont(font, availableWidth / natural, appearance.minimumScaleFactor);
}

QSize GeistButton::sizeHint() const {
    const GeistButtonAppearance look = appearance();
    // Rounded up, 41.3 to 42, because losing the fraction would make the label shrink at the
    // button's own preferred width.
    const qreal width = std::ceil(contentWidth(look.text.font)) + 2 * look.horizontalPadding;
    return QSize(static_cast<int>(width), qRound(look.height));
}

QSize GeistButton::minimumSizeHint() const {
    const GeistButtonAppearance look = appearance();
    const QFont smallest =
        GeistPainting::shrunkFont(look.text.font, look.minimumScaleFactor, look.minimumScaleFactor);
    const qreal width = std::ceil(contentWidth(smallest)) + 2 * look.horizontalPadding;
    return QSize(static_cast<int>(width), qRound(look.height));
}

void GeistButton::paintEvent(QPaintEvent*) {
    const GeistButtonAppearance look = appearance();
    QPainter painter(this);
    const QRectF bounds = rect();
    GeistPainting::paintRoundedSurface(painter, bounds, look.cornerRadius, look.background, look.border,
                                       look.borderWidth);

    const QRectF content = bounds.adjusted(look.horizontalPadding, 0, -look.horizontalPadding, 0);
    const QFont font = fittedFont(look, content.width());
    const QFontMetricsF metrics(font);
    const QSize iconSize = iconPointSize(font);
    const qreal iconPart = iconSize.isEmpty() ? 0 : iconSize.width() + (text().isEmpty() ? 0 : iconSpacing);
    const QString label =
        metrics.elidedText(text(), Qt::ElideRight, std::max(qreal(0), content.width() - iconPart));
    const qreal labelWidth = metrics.horizontalAdvance(label);
    // In a content width of 100, an icon part of 20 and a label of 50 start 15 in; the floor of 0
    // keeps overfull content from starting left of the padding.
    const qreal left = content.left() + std::max(qreal(0), (content.width() - iconPart - labelWidth) / 2);

    if (!iconSize.isEmpty()) {
        const QPixmap symbol =
            GeistPainting::tintedIcon(icon(), iconSize, devicePixelRatioF(), look.foreground);
        painter.drawPixmap(QPointF(left, bounds.center().y() - iconSize.height() / 2.0), symbol);
    }
    painter.setFont(font);
    painter.setPen(look.foreground);
    const QRectF textRect(left + iconPart, bounds.top(), labelWidth + 1, bounds.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, bounds, look.cornerRadius, m_scheme.scheme());
}

bool GeistButton::hitButton(const QPoint& pos) const {
    // Tests the centre of the pixel, so a click on pixel (0, 0) is looked up at (0.5, 0.5).
    return GeistPainting::continuousRoundedRect(rect(), appearance().cornerRadius)
        .contains(QPointF(pos) + QPointF(0.5, 0.5));
}

}  // namespace tavelo
