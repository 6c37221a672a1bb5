#pragma once

#include <array>

#include "editor/fills/GamepadColorBinding.h"
#include "editor/fills/GamepadFillTab.h"

namespace tavelo {

class GamepadAccentPresetSwatch;
class GamepadAlphaSlider;
class GamepadColorPlane;
class GamepadColorValueField;
class GamepadHueSlider;

// The Solid tab: the colour plane, hue and opacity sliders, the hex and opacity fields, and for a control
// the accent preset swatches.
class GamepadSolidFillTab final : public GamepadFillTab {
    Q_OBJECT

public:
    GamepadSolidFillTab(GamepadFillEditorContext& context, const GamepadFillEditorTarget& target,
                        QWidget* parent = nullptr);

    void refresh() override;

    GamepadColorPlane* plane() const { return m_plane; }
    GamepadHueSlider* hueSlider() const { return m_hue; }
    GamepadAlphaSlider* alphaSlider() const { return m_alpha; }
    GamepadColorValueField* hexField() const { return m_hexField; }
    GamepadColorValueField* opacityField() const { return m_opacityField; }
    // Empty for the background.
    const std::vector<GamepadAccentPresetSwatch*>& swatches() const { return m_swatches; }

private:
    GamepadColorPlane* m_plane;
    GamepadHueSlider* m_hue;
    GamepadAlphaSlider* m_alpha;
    GamepadColorValueField* m_hexField;
    GamepadColorValueField* m_opacityField;
    std::vector<GamepadAccentPresetSwatch*> m_swatches;
};

// The binding of the picker's kept hue, shared by the Solid tab and the thumbstick popover.
GamepadHueBinding pickerHueBinding(GamepadFillEditorContext& context);
// The "Hex" format menu of a value row: its only item does nothing.
QWidget* makeHexFormatMenu(GamepadFillEditorContext& context, QWidget* parent);

}  // namespace tavelo
