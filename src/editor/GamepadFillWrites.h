#pragma once

#include <functional>
#include <optional>

#include "design/ColorScheme.h"
#include "editor/GamepadFillEditorTarget.h"
#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonCustomization.h"
#include "model/GamepadFillStyle.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The fill and colour editors' writes of the keypad document: each changes a copy for one target and one
// colour scheme and hands it to the editor's write path as one "Edit Keypad" step (none when nothing
// changed). Main thread.
class GamepadFillWrites {
public:
    explicit GamepadFillWrites(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    // Applies `edit` to the control's customization; a custom identity no control has changes nothing.
    void updateButtonCustomization(const GamepadControlIdentity& identity,
                                   const std::function<void(GamepadButtonCustomization&)>& edit);
    void setColor(const GamepadRGBAColor& color, const GamepadFillEditorTarget& target, ColorScheme scheme);
    void setFill(const GamepadFillStyle& fill, const GamepadFillEditorTarget& target, ColorScheme scheme);
    // Removes the target's own colour and fill for the scheme; the background shows white or black again.
    void clearFill(const GamepadFillEditorTarget& target, ColorScheme scheme);
    void setGradient(const GamepadGradientFill& gradient, const GamepadFillEditorTarget& target,
                     ColorScheme scheme);
    void setTileFill(const GamepadTileFill& tile, const GamepadFillEditorTarget& target, ColorScheme scheme);
    void setImageFill(const GamepadImageFill& image, const GamepadFillEditorTarget& target,
                      ColorScheme scheme);
    // Makes a visible fill fully transparent and a hidden one (alpha at most 0.001) opaque; the result is
    // always stored as a fill style.
    void toggleFillVisibility(const GamepadFillEditorTarget& target, ColorScheme scheme);
    // The accent preset swatch: drops the control's fills of both schemes and takes the accent.
    void selectAccentPreset(const GamepadControlIdentity& identity, GamepadAccentStyle accent);

    void setThumbstickColor(const GamepadRGBAColor& color, const GamepadControlIdentity& identity,
                            ColorScheme scheme);
    void clearThumbstickColor(const GamepadControlIdentity& identity, ColorScheme scheme);
    void toggleThumbstickVisibility(const GamepadControlIdentity& identity, ColorScheme scheme);

    // The current gradient changed by `edit` and written back; an edit giving no gradient writes nothing.
    void editGradient(
        const GamepadFillEditorTarget& target, ColorScheme scheme,
        const std::function<std::optional<GamepadGradientFill>(const GamepadGradientFill&)>& edit);

private:
    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
