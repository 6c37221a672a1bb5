#pragma once

#include <array>

#include "editor/fills/GamepadColorPickerControls.h"
#include "editor/fills/GamepadFillTab.h"

namespace tavelo {

class GamepadAccentPresetSwatch;

// The Solid tab: the colour plane, hue and opacity sliders, the hex and opacity fields, and for a control
// the accent preset swatches.
class GamepadSolidFillTab final : public GamepadFillTab {
    Q_OBJECT

public:
    GamepadSolidFillTab(GamepadFillEditorContext& context, const GamepadFillEditorTarget& target,
                        QWidget* parent = nullptr);

    void refresh() override;

    GamepadColorPlane* plane() const { return m_picker.plane; }
    GamepadHueSlider* hueSlider() const { return m_picker.hue; }
    GamepadAlphaSlider* alphaSlider() const { return m_picker.alpha; }
    GamepadColorValueField* hexField() const { return m_picker.hexField; }
    GamepadColorValueField* opacityField() const { return m_picker.opacityField; }
    // Empty for the background.
    const std::vector<GamepadAccentPresetSwatch*>& swatches() const { return m_swatches; }

private:
    GamepadColorPickerControls m_picker;
    std::vector<GamepadAccentPresetSwatch*> m_swatches;
};

}  // namespace tavelo
