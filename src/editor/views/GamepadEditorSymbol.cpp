#include "editor/views/GamepadEditorSymbol.h"

#include <QCoreApplication>
#include <QHash>
#include <QPixmap>

#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

QHash<QString, QIcon>& drawnSymbols() {
    static QHash<QString, QIcon> icons;
    return icons;
}

}  // namespace

QIcon gamepadEditorSymbol(const QString& name) {
    return gamepadEditorSymbol(name, Qt::black);
}

QIcon gamepadEditorSymbol(const QString& name, const QColor& color) {
    QHash<QString, QIcon>& icons = drawnSymbols();
    const QString key = name + u'#' + QString::number(color.rgba(), 16);
    if (const auto found = icons.constFind(key); found != icons.cend())
        return *found;
    // Pixmaps go before the application does.
    if (icons.isEmpty())
        qAddPostRoutine([] { drawnSymbols().clear(); });
    // Drawn large, so tinting only ever scales it down.
    const QIcon icon(QPixmap::fromImage(GamepadSymbolRenderer::image(name, 96, color)));
    icons.insert(key, icon);
    return icon;
}

}  // namespace tavelo
