#pragma once

#include <QSizeF>
#include <QUuid>

#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorKeyboardCommand.h"
#include "editor/GamepadEditorOperationGate.h"
#include "editor/GamepadEditorSelection.h"
#include "editor/GamepadEditorViewState.h"
#include "editor/GamepadEditorWritePath.h"

namespace tavelo {

// What the editor's keys do to the selected controls: delete them ("Delete Key") and move them ("Move
// Selection"), each one step through the write path, or let go of them (no step). No widget; main thread
// only.
class GamepadEditorKeyboardCommands {
public:
    struct Dependencies {
        GamepadEditorHost* host = nullptr;            // required; holds the document
        GamepadEditorOperationGate* gate = nullptr;   // required
        GamepadEditorSelection* selection = nullptr;  // required
        GamepadEditorWritePath* writePath = nullptr;  // required
        // The canvas the keys act on: its active tool and its size in points. Both outlive this.
        const GamepadEditorViewState* viewState = nullptr;  // required
        const QSizeF* canvasLayoutSize = nullptr;           // required
    };

    explicit GamepadEditorKeyboardCommands(Dependencies dependencies);

    // Each returns whether it handled the key; an unhandled key goes on to the rest of the window.
    bool handleKeyboardCommand(const GamepadEditorKeyboardCommand& command);
    bool handleDeleteShortcut();
    // Moves the active selection by 1 point, 10 with the larger step, within the canvas.
    bool handleNudgeShortcut(GamepadEditorNudgeDirection direction, bool largerStep);
    // Empties an active selection, as a click on the canvas's background does; false when none is active.
    bool handleClearSelectionShortcut();

    // True when the control was visible and is now hidden.
    bool hideBuiltInControl(GameButton button);
    // Removes the custom control; false when the document has none with that id.
    bool deleteCustomButton(const QUuid& controlID);

private:
    Dependencies m_dependencies;
};

}  // namespace tavelo
