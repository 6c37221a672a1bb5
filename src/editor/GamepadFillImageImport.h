#pragma once

#include <QString>

#include "design/ColorScheme.h"
#include "editor/GamepadFillEditorTarget.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadFillPopoverState;
class GamepadFillWrites;

// An image file the user chose, read into the target's image fill. Main thread.
class GamepadFillImageImport {
public:
    GamepadFillImageImport(GamepadCustomizationEditor& editor, GamepadFillWrites& writes,
                           GamepadFillPopoverState& popover)
        : m_editor(editor), m_writes(writes), m_popover(popover) {}

    // Reads the file (at most GamepadImageFill::maximumDataSize bytes) into the image fill, keeping the
    // adjustments of an image fill already there, in one step, and shows the Image tab; a failure (a file
    // that cannot be read, is too large or does not decode as an image) sets the import error and changes
    // nothing else.
    void importFile(const QString& path, const GamepadFillEditorTarget& target, ColorScheme scheme);

private:
    GamepadCustomizationEditor& m_editor;
    GamepadFillWrites& m_writes;
    GamepadFillPopoverState& m_popover;
};

}  // namespace tavelo
