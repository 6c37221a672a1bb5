/*
 * Both overloads pass straight to the editor's symbol function, so they draw on the same symbols.
 */
#include "app/MacSymbolIcon.h"

#include "editor/views/GamepadEditorSymbol.h"

namespace tavelo {

QIcon macSymbolIcon(const QString& name) {
    return gamepadEditorSymbol(name);
}

QIcon macSymbolIcon(const QString& name, const QColor& color) {
    return gamepadEditorSymbol(name, color);
}

}  // namespace tavelo
