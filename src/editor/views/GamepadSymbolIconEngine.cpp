/*
 * Turns a symbol name and a colour into pixmaps on request. `paint` converts its rectangle to
 * device pixels and asks `pixmap`, which squares the size through `actualSize`, looks in the
 * application's shared QPixmapCache and, only on a miss, renders the symbol and lets the style
 * alter it for a mode other than normal. An engine holds just the name and the colour, so clones
 * find the pixmaps their source has cached.
 */
#include "editor/views/GamepadSymbolIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "model/render/GamepadSymbolCache.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

GamepadSymbolIconEngine::GamepadSymbolIconEngine(QString name, QColor color)
    : m_name(std::move(name)), m_color(color) {}

QSize GamepadSymbolIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // A request of 40 by 24 gives 24 by 24. A negative side gives 0, which `pixmap` answers with a
    // null pixmap before touching the cache.
    const int side =
        std::clamp(std::min(size.width(), size.height()), 0, GamepadSymbolCache::maximumPixelSize);
    return QSize(side, side);
}

QPixmap GamepadSymbolIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty())
        return {};
    // Kept once per pixel size and mode, as the kit keeps its own icons' pixmaps.
    const QString key = QStringLiteral("tavelo-symbol:") + m_name + u'#' +
                        QString::number(m_color.rgba(), 16) + u'@' + QString::number(actual.width()) + u'/' +
                        QString::number(int(mode));
    // The state is left out of the key because nothing here draws by it. A new field that alters
    // the drawing must join the key, or pixmaps made for another value would be returned.
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    result = QPixmap::fromImage(GamepadSymbolRenderer::image(m_name, actual.width(), m_color));
    if (mode != QIcon::Normal) {
        if (QStyle* style = QApplication::style()) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            // When the style returns nothing for this mode, the plain symbol is kept and cached
            // under the mode's key.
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
    // A 16 by 16 rectangle at ratio 1.5 asks for 24 pixels and draws them back into the 16 points.
    // Without a device the application's ratio stands in.
    const qreal ratio = device ? device->devicePixelRatioF() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

// Drawn at any size, so there is no list of sizes to offer.
QList<QSize> GamepadSymbolIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {};
}

// Never null, although it lists no sizes: any name draws, an unknown one as the placeholder.
bool GamepadSymbolIconEngine::isNull() {
    return false;
}

QIconEngine* GamepadSymbolIconEngine::clone() const {
    return new GamepadSymbolIconEngine(m_name, m_color);
}

QString GamepadSymbolIconEngine::key() const {
    return QStringLiteral("GamepadSymbolIconEngine");
}

}  // namespace tavelo
