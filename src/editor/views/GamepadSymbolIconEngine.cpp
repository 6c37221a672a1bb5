#include "editor/views/GamepadSymbolIconEngine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

QString drawingKey(const QString& name, const QColor& color) {
    return name + u'#' + QString::number(color.rgba(), 16);
}

QHash<QString, QPixmap>& drawings() {
    static QHash<QString, QPixmap> kept;
    return kept;
}

}  // namespace

GamepadSymbolIconEngine::GamepadSymbolIconEngine(QString name, QColor color)
    : m_name(std::move(name)), m_color(color) {}

QPixmap GamepadSymbolIconEngine::drawing(const QString& name, const QColor& color) {
    QHash<QString, QPixmap>& kept = drawings();
    const QString key = drawingKey(name, color);
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    // Pixmaps go before the application does.
    if (kept.isEmpty())
        qAddPostRoutine([] { drawings().clear(); });
    const QPixmap drawn = QPixmap::fromImage(GamepadSymbolRenderer::image(name, drawnPixelSize, color));
    kept.insert(key, drawn);
    return drawn;
}

QSize GamepadSymbolIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    QSize actual(drawnPixelSize, drawnPixelSize);
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QPixmap GamepadSymbolIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const QSize actual = actualSize(size, mode, state);
    // Scaled and restyled once per size and mode, as the kit keeps its own icons' pixmaps.
    const QString key = QStringLiteral("tavelo-symbol:") + drawingKey(m_name, m_color) + u'@' +
                        QString::number(actual.width()) + u'x' + QString::number(actual.height()) + u'/' +
                        QString::number(int(mode));
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    result = drawing(m_name, m_color);
    if (result.size() != actual)
        result = result.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal) {
        if (QStyle* style = QApplication::style()) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap generated = style->generatedIconPixmap(mode, result, &option);
            if (!generated.isNull())
                result = generated;
        }
    }
    QPixmapCache::insert(key, result);
    return result;
}

void GamepadSymbolIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                    QIcon::State state) {
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatioF() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QList<QSize> GamepadSymbolIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {QSize(drawnPixelSize, drawnPixelSize)};
}

QIconEngine* GamepadSymbolIconEngine::clone() const {
    return new GamepadSymbolIconEngine(m_name, m_color);
}

QString GamepadSymbolIconEngine::key() const {
    return QStringLiteral("GamepadSymbolIconEngine");
}

}  // namespace tavelo
