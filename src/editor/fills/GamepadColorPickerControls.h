#pragma once

class QVBoxLayout;
class QWidget;

#include "editor/fills/GamepadColorBinding.h"
#include "editor/fills/GamepadColorValueField.h"

namespace tavelo {

class GamepadAlphaSlider;
class GamepadColorPlane;
struct GamepadFillEditorContext;
class GamepadHueSlider;

// The controls of a full colour picker over one colour: the colour plane, the hue and opacity sliders and
// the value row (format menu, hex and opacity fields). The Solid tab and the thumbstick popover both show
// them; a drag of the plane or a slider is one continuous edit of the document.
struct GamepadColorPickerControls {
    GamepadColorPlane* plane = nullptr;
    GamepadHueSlider* hue = nullptr;
    GamepadAlphaSlider* alpha = nullptr;
    GamepadColorValueField* hexField = nullptr;
    GamepadColorValueField* opacityField = nullptr;

    // Adds the controls to `rows` (children of `parent`), the plane `planeHeight` points high.
    static GamepadColorPickerControls add(GamepadFillEditorContext& context, const GamepadColorBinding& color,
                                          GamepadTextBinding hexText, GamepadTextBinding opacityText,
                                          int planeHeight, QVBoxLayout* rows, QWidget* parent);

    // Shows the colour as it now stands.
    void refresh() const;
};

}  // namespace tavelo
