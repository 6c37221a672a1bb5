#include "editor/views/GamepadEditorSymbol.h"

#include <QPixmap>

#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

QIcon gamepadEditorSymbol(const QString& name) {
    // Drawn large, so tinting only ever scales it down.
    return QIcon(QPixmap::fromImage(GamepadSymbolRenderer::image(name, 96, Qt::black)));
}

}  // namespace tavelo
