/*
 * Builds icons from symbol names, black unless given a colour; each QIcon owns the engine made for
 * it.
 */
#include "editor/views/GamepadEditorSymbol.h"

#include "editor/views/GamepadSymbolIconEngine.h"

namespace tavelo {

QIcon gamepadEditorSymbol(const QString& name) {
    return gamepadEditorSymbol(name, Qt::black);
}

QIcon gamepadEditorSymbol(const QString& name, const QColor& color) {
    return QIcon(new GamepadSymbolIconEngine(name, color));
}

}  // namespace tavelo
