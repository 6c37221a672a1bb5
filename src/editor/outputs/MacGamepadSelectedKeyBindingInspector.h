#pragma once

#include "editor/outputs/GamepadShortcutSlotView.h"

namespace tavelo {

class Clock;
class ColorSchemeSource;
class GamepadEditorUndoStack;
class GeistButton;
class GeistMenuPicker;
class MacControllerServer;
class MacKeyBindingRecorderField;

// What one button sends on this computer: its keyboard shortcut (recorded in place, or put back to the
// default) and its virtual-controller button. Reads the server each time it changes; every change is one
// named step of the server's state ("Reset Shortcut", "Record Shortcut", "Change Gamepad Output") on the
// shared history.
class MacGamepadSelectedKeyBindingInspector : public GamepadShortcutSlotView {
    Q_OBJECT

public:
    // `undoStack` may be null: changes then take effect without steps.
    MacGamepadSelectedKeyBindingInspector(MacControllerServer& server, GamepadEditorUndoStack* undoStack,
                                          const Clock& clock, ColorSchemeSource& schemes, GameButton button,
                                          QWidget* parent = nullptr);

    GameButton button() const override { return m_button; }
    void setButton(GameButton button) override;

    GeistButton* defaultButton() const { return m_default; }
    MacKeyBindingRecorderField* recorder() const { return m_recorder; }
    GeistMenuPicker* gamepadPicker() const { return m_gamepad; }

private:
    void refresh();

    MacControllerServer& m_server;
    GamepadEditorUndoStack* m_undoStack;
    GameButton m_button;
    GeistButton* m_default;
    MacKeyBindingRecorderField* m_recorder;
    GeistMenuPicker* m_gamepad;
};

}  // namespace tavelo
