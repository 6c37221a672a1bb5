#pragma once

#include <optional>
#include <vector>

#include "editor/GamepadEditorComponentItems.h"

namespace tavelo {

class GamepadCustomizationEditor;

// What the Layers list does to the keypad editor: select a control, move it one layer, lock its place or
// hide it. Every document change goes through the editor's write path under "Edit Keypad"; a change that
// leaves the document as it was (the last control brought forward) records nothing. Main thread.
class GamepadLayerCommands {
public:
    explicit GamepadLayerCommands(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    // The rows, with the host's recorded shortcut texts as the built-in controls' fallback labels. Made
    // again only when what they are made from changed: a move makes none.
    std::vector<GamepadEditorComponentItem> items() const;

    // The control alone, primary and active; hidden controls too. No undo step.
    void selectComponent(const GamepadControlIdentity& identity);
    void bringForward(const GamepadControlIdentity& identity);
    void sendBackward(const GamepadControlIdentity& identity);
    // Read the present document, not a row's copy.
    bool isControlLocationLocked(const GamepadControlIdentity& identity) const;
    void setControlLocationLocked(const GamepadControlIdentity& identity, bool locked);
    bool isControlHidden(const GamepadControlIdentity& identity) const;
    void setControlHidden(const GamepadControlIdentity& identity, bool hidden);

private:
    struct Rows {
        GamepadComponentItemSources sources;
        std::vector<GamepadEditorComponentItem> items;
    };

    GamepadCustomizationEditor& m_editor;
    mutable std::optional<Rows> m_rows;  // the rows last made, with what they were made from
};

}  // namespace tavelo
