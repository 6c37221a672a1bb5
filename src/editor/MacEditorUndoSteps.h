#pragma once

#include <QString>
#include <functional>

#include "editor/GamepadEditorUndoStack.h"
#include "server/MacControllerServer.h"

namespace tavelo {

// Undo steps of edits that change the server's model directly. The output mode, a button's output or
// shortcut: each step holds a snapshot of the server's whole editable state, and undoing or redoing
// restores it and keeps the state it replaced. The keypad page's setup deletions: undoing puts the deleted
// setups back into the list as it is then, redoing takes them out again, and every other change made in
// between stays. They share the editor window's history with the editor's own steps. `undoTarget` is the
// view that recorded the step; its steps are removed with it (GamepadEditorUndoStack::removeSteps).

// Makes the server call, and records a step under the name only when the call changed the server's state.
// Without a history the change still takes effect.
void performSnapshotGuardedEdit(MacControllerServer& server, GamepadEditorUndoStack* undoStack,
                                const QString& actionName, const void* undoTarget,
                                const std::function<void()>& serverCall);

// Records the step of a deletion of setups about to happen, from the server's record of it.
void registerSetupDeletionUndo(MacControllerServer& server, GamepadEditorUndoStack& undoStack,
                               const QString& actionName, const void* undoTarget, MacSetupDeletion deletion);

}  // namespace tavelo
