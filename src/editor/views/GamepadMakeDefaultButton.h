#pragma once

#include "design/widgets/GeistButton.h"

namespace tavelo {

class GamepadCustomizationEditor;

// "Make Default" for the edited setup; on the default setup it reads "Default Setup" and is disabled.
// Follows the editor's setups by itself.
class GamepadMakeDefaultButton : public GeistButton {
    Q_OBJECT

public:
    GamepadMakeDefaultButton(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                             QWidget* parent = nullptr);

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
