#include "editor/fills/GamepadFillRowButtons.h"

#include "editor/fills/GamepadFillSymbolButton.h"

namespace tavelo {

void showVisibility(GamepadFillSymbolButton& button, double opacity, const QString& subject) {
    const bool visible = opacity > 0.001;
    button.setSymbol(visible ? QStringLiteral("eye") : QStringLiteral("eye.slash"));
    button.setAccessibleName((visible ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + subject);
}

void showRemovable(GamepadFillSymbolButton& button, bool removable) {
    button.setEnabled(removable);
}

}  // namespace tavelo
