#pragma once

#include "editor/fills/GamepadPopoverWindow.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

class GamepadAlphaSlider;
class GamepadColorPlane;
class GamepadColorValueField;
struct GamepadFillEditorContext;
class GamepadHueSlider;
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

    GamepadColorPlane* plane() const { return m_plane; }
    GamepadHueSlider* hueSlider() const { return m_hue; }
    GamepadAlphaSlider* alphaSlider() const { return m_alpha; }
    GamepadColorValueField* hexField() const { return m_hexField; }
    GamepadColorValueField* opacityField() const { return m_opacityField; }
    GeistButton* automaticButton() const { return m_automatic; }

private:
    GamepadFillEditorContext& m_context;
    GamepadControlIdentity m_identity;
    GamepadColorPlane* m_plane;
    GamepadHueSlider* m_hue;
    GamepadAlphaSlider* m_alpha;
    GamepadColorValueField* m_hexField;
    GamepadColorValueField* m_opacityField;
    GeistButton* m_automatic;
};

}  // namespace tavelo
