#include "app/MacSymbolIcon.h"

#include <QHash>
#include <QPixmap>
#include <utility>

#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

QIcon macSymbolIcon(const QString& name) {
    // Large enough that the kit's tinting scales it down, never up.
    return macSymbolIcon(name, Qt::black);
}

QIcon macSymbolIcon(const QString& name, const QColor& color) {
    // Kept once drawn: the window asks for the same few symbols again and again (a menu row per setup,
    // each refresh of the status rows), and drawing one from its SVG costs about a millisecond. Icons
    // share their pixmap, so handing out the kept one copies nothing. GUI thread only, as QPixmap is.
    static QHash<std::pair<QString, QRgb>, QIcon> drawn;
    // The names and colours in use are a few dozen; the bound only guards against a caller that varies them.
    constexpr qsizetype keptAtMost = 256;
    const std::pair<QString, QRgb> key{name, color.rgba()};
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    if (drawn.size() >= keptAtMost)
        drawn.clear();
    return *drawn.insert(key, QIcon(QPixmap::fromImage(GamepadSymbolRenderer::image(name, 96, color))));
}

}  // namespace tavelo
