/*
 * Turns a key press into an editor command, or none, from its arguments alone. Delete and Escape
 * are tested before the arrows because they refuse auto-repeat, while a repeated arrow still
 * counts.
 */
#include "editor/GamepadEditorKeyboardCommand.h"

namespace tavelo {

std::optional<GamepadEditorKeyboardCommand> GamepadEditorKeyboardCommand::fromKeyPress(
    int key, Qt::KeyboardModifiers modifiers, bool isAutoRepeat) {
    using Kind = GamepadEditorKeyboardCommand::Kind;
    // The four modifiers the commands look at; the keypad flag of arrow keys and others are ignored.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Shift is left out on purpose: Shift+Delete still deletes and Shift with an arrow asks for
    // the larger step. Escape tests all four modifiers instead, so Shift+Escape names no command.
    const bool commandFree = !(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));

    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !isAutoRepeat && commandFree)
        return GamepadEditorKeyboardCommand{Kind::deleteSelection};
    if (key == Qt::Key_Escape && !isAutoRepeat && !held)
        return GamepadEditorKeyboardCommand{Kind::clearSelection};
    if (!commandFree)
        return std::nullopt;
    const bool shift = held & Qt::ShiftModifier;
    // A held Shift+Left gives a left nudge with the larger step on each repeat; a repeated Delete
    // ends in the default branch.
    switch (key) {
        case Qt::Key_Left:
            return GamepadEditorKeyboardCommand{Kind::nudge, GamepadEditorNudgeDirection::left, shift};
        case Qt::Key_Right:
            return GamepadEditorKeyboardCommand{Kind::nudge, GamepadEditorNudgeDirection::right, shift};
        case Qt::Key_Up:
            return GamepadEditorKeyboardCommand{Kind::nudge, GamepadEditorNudgeDirection::up, shift};
        case Qt::Key_Down:
            return GamepadEditorKeyboardCommand{Kind::nudge, GamepadEditorNudgeDirection::down, shift};
        default:
            return std::nullopt;
    }
}

}  // namespace tavelo
