#pragma once

#include <QString>

namespace tavelo {

class GamepadFillSymbolButton;

// The eye of the inspector's colour rows: "eye" while the opacity is above 0.001, "eye.slash" otherwise,
// and the accessible name "Hide <subject>" or "Show <subject>".
void showVisibility(GamepadFillSymbolButton& button, double opacity, const QString& subject);
// The minus of the rows: enabled and drawn in gray1000 while there is something to remove, else gray700.
void showRemovable(GamepadFillSymbolButton& button, bool removable);

}  // namespace tavelo
