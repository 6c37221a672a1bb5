#pragma once

namespace tavelo {

class Clock;
class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadEditorUndoStack;
class GamepadInspectorColumn;
class MacControllerServer;

// What the selected element's sections and the Output section need beyond the editor: this computer's
// bindings live in the server, and their changes are steps on the window's one history. All of it outlives
// the column.
struct GamepadElementSectionServices {
    MacControllerServer& server;
    GamepadEditorUndoStack* undoStack;
    const Clock& clock;
};

// Gives the column the contents of the selected element's sections (Element with the control's outputs
// and the button's shortcut, Layer & Arrangement, Style, Haptic, Fill, Position, Layout, Corners, Effects)
// and of the Output section of both accordions. The column must not outlive the editor.
void installElementSections(GamepadInspectorColumn& column, GamepadCustomizationEditor& editor,
                            ColorSchemeSource& schemes, const GamepadElementSectionServices& services);

}  // namespace tavelo
