#pragma once

#include <Qt>
#include <optional>

namespace tavelo {

enum class GamepadEditorNudgeDirection { left, right, up, down };

// What a key press asks of the keypad editor. Modifiers follow the desktop: Ctrl stands where the
// keyboard shortcuts of the editor's design name Command, Super where they name Control, Alt for Option.
// Undo and redo are the window's Edit actions, whose keys work on every page.
struct GamepadEditorKeyboardCommand {
    enum class Kind { deleteSelection, nudge, clearSelection };

    Kind kind = Kind::deleteSelection;
    GamepadEditorNudgeDirection direction = GamepadEditorNudgeDirection::left;  // nudges only
    bool largerStep = false;                                                    // nudges: Shift held

    // The command a key press names, in this order: Backspace or Delete, not repeated and without Ctrl,
    // Alt or Super (Shift allowed); Escape alone, not repeated; an arrow without Ctrl, Alt or Super
    // (repeats included, so a held arrow keeps moving). None for every other key.
    static std::optional<GamepadEditorKeyboardCommand> fromKeyPress(int key, Qt::KeyboardModifiers modifiers,
                                                                    bool isAutoRepeat);

    friend bool operator==(const GamepadEditorKeyboardCommand&,
                           const GamepadEditorKeyboardCommand&) = default;
};

}  // namespace tavelo
