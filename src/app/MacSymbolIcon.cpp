#include "app/MacSymbolIcon.h"

#include <QPixmap>

#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

QIcon macSymbolIcon(const QString& name) {
    // Large enough that the kit's tinting scales it down, never up.
    return macSymbolIcon(name, Qt::black);
}

QIcon macSymbolIcon(const QString& name, const QColor& color) {
    return QIcon(QPixmap::fromImage(GamepadSymbolRenderer::image(name, 96, color)));
}

}  // namespace tavelo
