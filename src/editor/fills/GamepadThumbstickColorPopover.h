#pragma once

#include "editor/fills/GamepadColorPickerControls.h"
#include "editor/fills/GamepadPopoverWindow.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

struct GamepadFillEditorContext;
class GeistButton;

// The full colour picker of a joystick's knob for the scheme being edited: plane, hue and opacity
// sliders, hex and opacity fields, the palette menu and "Use Automatic Light Thumbstick". It follows the
// editor's knob popover flag; every change writes the knob colour at once.
class GamepadThumbstickColorPopover final : public GamepadPopoverWindow {
    Q_OBJECT

public:
    GamepadThumbstickColorPopover(GamepadFillEditorContext& context, const GamepadControlIdentity& identity,
                                  QWidget* anchor);

    void setIdentity(const GamepadControlIdentity& identity) { m_identity = identity; }
    const GamepadControlIdentity& identity() const { return m_identity; }
    void refresh();

    GamepadColorPlane* plane() const { return m_picker.plane; }
    GamepadHueSlider* hueSlider() const { return m_picker.hue; }
    GamepadAlphaSlider* alphaSlider() const { return m_picker.alpha; }
    GamepadColorValueField* hexField() const { return m_picker.hexField; }
    GamepadColorValueField* opacityField() const { return m_picker.opacityField; }
    GeistButton* automaticButton() const { return m_automatic; }

private:
    GamepadFillEditorContext& m_context;
    GamepadControlIdentity m_identity;
    GamepadColorPickerControls m_picker;
    GeistButton* m_automatic;
};

}  // namespace tavelo
