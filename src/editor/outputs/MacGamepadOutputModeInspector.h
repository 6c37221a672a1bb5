#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadEditorUndoStack;
class GeistLabel;
class GeistSegmentedControl;
class MacControllerServer;

// The active setup's output mode (keyboard shortcuts, virtual controller or a per-button mix) with what
// it means. Reads the server each time it changes; a choice is one "Change Output Mode" step of the
// server's state on the shared history.
class MacGamepadOutputModeInspector : public QWidget {
    Q_OBJECT

public:
    // `undoStack` may be null: the change then takes effect without a step.
    MacGamepadOutputModeInspector(MacControllerServer& server, GamepadEditorUndoStack* undoStack,
                                  ColorSchemeSource& schemes, QWidget* parent = nullptr);

    GeistSegmentedControl* modePicker() const { return m_modes; }
    GeistLabel* helpText() const { return m_help; }

private:
    void refresh();

    MacControllerServer& m_server;
    GamepadEditorUndoStack* m_undoStack;
    GeistSegmentedControl* m_modes;
    GeistLabel* m_help;
};

}  // namespace tavelo
