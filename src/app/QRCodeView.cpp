/*
 * Draws a text as a QR code and keeps it current from an optional source. Showing the view reads
 * the source and starts a timer, each tick reads it again, and hiding stops the timer. Each
 * reading goes through setText, which encodes and repaints only when needed, and painting uses the
 * stored image.
 */
#include "app/QRCodeView.h"

#include <QPainter>
#include <algorithm>

#include "app/MacSymbolIcon.h"
#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "platform/QrCode.h"

namespace tavelo {

QRCodeView::QRCodeView(ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {
    setAccessibleName(QStringLiteral("Pairing QR code"));
    m_refresh.setInterval(refreshInterval);
    connect(&m_refresh, &QTimer::timeout, this, &QRCodeView::refreshText);
}

void QRCodeView::setTextSource(std::function<QString()> source) {
    m_source = std::move(source);
    refreshText();
    // A hidden view leaves the timer to showEvent; a view already on screen gets no show event, so
    // it starts here.
    if (m_source && isVisible())
        m_refresh.start();
}

void QRCodeView::refreshText() {
    if (m_source && isVisible())
        setText(m_source());
}

void QRCodeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt marks the widget visible before it sends this event, so the visibility check in
    // refreshText passes.
    refreshText();
    if (m_source)
        m_refresh.start();
}

void QRCodeView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_refresh.stop();
}

std::optional<QImage> QRCodeView::makeQRCodeImage(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const Result<QrCode> code = QrCode::encode(text);
    if (!code)
        return std::nullopt;
    return code->toImage(QrCode::kDefaultModulePixels);
}

void QRCodeView::setText(const QString& text) {
    // An unchanged text with an image costs only this comparison at each tick. A text that failed
    // to encode has no image and is tried again.
    if (text == m_text && (m_image || text.isEmpty()))
        return;
    m_text = text;
    m_image = makeQRCodeImage(text);
    update();
}

void QRCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = m_scheme.scheme();
    // The half-pixel inset puts the field inside the border line.
    const QRectF field = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    GeistPainting::paintRoundedSurface(painter, QRectF(rect()), 6, Qt::white,
                                       Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
    const QRectF content = field.adjusted(padding, padding, -padding, -padding);
    // A view of 200 by 240 has a field of 199 by 239 and content of 179 by 219, so the side is 179
    // and the square starts at (10.5, 30.5). The lower bound of 0 covers a view smaller than its
    // padding, whose content size would be negative.
    const qreal side = std::max<qreal>(std::min(content.width(), content.height()), 0);
    const QRectF square(content.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    if (m_image) {
        // Modules stay crisp: no smoothing when the code is scaled.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(square, *m_image);
    } else {
        const QPixmap symbol =
            GeistPainting::tintedIcon(macSymbolIcon(QStringLiteral("qrcode")), QSize(72, 72),
                                      devicePixelRatioF(), Geist::color(Geist::ColorToken::gray900, scheme));
        // The placeholder shrinks with the square once its side is under 72, so it stays within
        // the padding.
        const QSizeF symbolSize(std::min<qreal>(72, side), std::min<qreal>(72, side));
        painter.drawPixmap(
            QRectF(content.center() - QPointF(symbolSize.width() / 2, symbolSize.height() / 2), symbolSize),
            symbol, QRectF(QPointF(0, 0), symbol.size()));
    }
}

}  // namespace tavelo
