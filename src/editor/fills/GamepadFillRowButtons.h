#pragma once

#include <QString>

#include "editor/fills/GamepadColorValueField.h"

class QHBoxLayout;
class QWidget;

namespace tavelo {

class ColorSchemeSource;
class GamepadColorFieldsRow;
class GamepadFillSymbolButton;
class GamepadImageFillCache;

// The eye of the inspector's colour rows: "eye" while the opacity is above 0.001, "eye.slash" otherwise,
// and the accessible name "Hide <subject>" or "Show <subject>".
void showVisibility(GamepadFillSymbolButton& button, double opacity, const QString& subject);
// The minus of the rows: enabled and drawn in gray1000 while there is something to remove, else gray700.
void showRemovable(GamepadFillSymbolButton& button, bool removable);

// The line every inspector colour row (element fill, background, thumbstick) starts with: the colour fields,
// the eye and the minus. Each row connects the buttons to its own target.
struct GamepadFillRowLine {
    GamepadColorFieldsRow* fields = nullptr;
    GamepadFillSymbolButton* visibility = nullptr;
    GamepadFillSymbolButton* remove = nullptr;

    // Adds the three to `row` as children of `parent`; `removeName` names what the minus does.
    static GamepadFillRowLine add(ColorSchemeSource& schemes, GamepadImageFillCache& images,
                                  const QString& swatchName, GamepadTextBinding hexText,
                                  GamepadTextBinding opacityText, const QString& removeName, QHBoxLayout* row,
                                  QWidget* parent);
};

}  // namespace tavelo
