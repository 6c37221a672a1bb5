#pragma once

#include <vector>

#include "model/GamepadResolvedControl.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The four layer moves of the primary selection.
enum class GamepadLayerMove : quint8 { sendToBack, sendBackward, bringForward, bringToFront };

// The axis an arrangement works on: horizontal lines up or spaces the centres' x, vertical their y.
enum class GamepadArrangementAxis : quint8 { horizontal, vertical };

// Layer & Arrangement: restacking the primary selection, aligning and distributing the selected controls'
// centres. Each command is one write through the editor's write path under "Edit Keypad"; one that
// changes nothing records nothing. Location-locked controls count but never move. Main thread.
class GamepadElementArrangementCommands {
public:
    explicit GamepadElementArrangementCommands(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    void restackSelectedControl(GamepadLayerMove move);
    // Every unlocked selected control takes the mean centre coordinate on the axis; needs two controls.
    void alignSelection(GamepadArrangementAxis axis);
    // The selected controls, in order on the axis, evenly spaced between the first and the last; needs
    // three controls.
    void distributeSelection(GamepadArrangementAxis axis);
    // The selected controls on the canvas (hidden ones are not), in layer order; the primary selection
    // alone when the selection set is empty.
    std::vector<GamepadResolvedControl> selectedResolvedControls() const;

private:
    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
