#pragma once

#include "design/ColorScheme.h"
#include "editor/GamepadFillEditorTarget.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadFillPopoverState;
class GamepadFillWrites;

// "Make an image": a texture generated from the target's current colour becomes its image. Main thread.
class GamepadFillTextureImage {
public:
    GamepadFillTextureImage(GamepadCustomizationEditor& editor, GamepadFillWrites& writes,
                            GamepadFillPopoverState& popover)
        : m_editor(editor), m_writes(writes), m_popover(popover) {}

    // One step; the image fill keeps its adjustments and fills the shape. Shows the Image tab, or the
    // import error when the texture cannot be encoded.
    void generate(const GamepadFillEditorTarget& target, ColorScheme scheme);

private:
    GamepadCustomizationEditor& m_editor;
    GamepadFillWrites& m_writes;
    GamepadFillPopoverState& m_popover;
};

}  // namespace tavelo
