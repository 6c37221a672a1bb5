#pragma once

#include <QPointer>

namespace tavelo {

class ApplicationWorkspace;
class Clock;
class ColorSchemeSource;
class FileManagerRevealer;
class GamepadCustomizationEditor;
class GamepadInspectorColumn;

// What the keypad-level sections need beyond the editor; all of it outlives the column.
struct GamepadKeypadSectionServices {
    ApplicationWorkspace& workspace;
    FileManagerRevealer& revealer;
    const Clock& clock;
};

// Gives the column the contents of its keypad-level sections: Keypad, Attached Application, Device &
// Canvas, Appearance, Device Background, Editor Grid and the component hint. The column must not outlive
// the editor.
void installKeypadSections(GamepadInspectorColumn& column, GamepadCustomizationEditor& editor,
                           ColorSchemeSource& schemes, const GamepadKeypadSectionServices& services);

}  // namespace tavelo
