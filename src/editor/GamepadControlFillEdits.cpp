/*
 * Edits the fill, knob colour and accent of one control's layout in place. The setters and
 * clearers for one scheme first run the matching split function, which moves a shared value into
 * the light and dark slots, and then touch only the slots of the requested scheme. The accent
 * preset skips the split because it empties the shared and per-scheme fills together.
 */
#include "editor/GamepadControlFillEdits.h"

namespace tavelo::GamepadControlFillEdits {

void splitSharedFill(GamepadButtonCustomization& layout) {
    if (layout.fillColor) {
        const GamepadRGBAColor shared = layout.fillColor->normalized();
        // A slot that already has a value wins over the shared one: with a shared red, a light
        // blue and no dark colour, light stays blue and dark becomes red.
        if (!layout.lightFillColor)
            layout.lightFillColor = shared;
        if (!layout.darkFillColor)
            layout.darkFillColor = shared;
    }
    if (layout.fillStyle) {
        const GamepadFillStyle shared = layout.fillStyle->normalized();
        if (!layout.lightFillStyle)
            layout.lightFillStyle = shared;
        if (!layout.darkFillStyle)
            layout.darkFillStyle = shared;
    }
    // The shared values may go only after both copies are made, or a scheme without its own slot
    // would lose its fill.
    layout.fillColor.reset();
    layout.fillStyle.reset();
}

void setFillColor(GamepadButtonCustomization& layout, const GamepadRGBAColor& color, ColorScheme scheme) {
    splitSharedFill(layout);
    (isDark(scheme) ? layout.darkFillColor : layout.lightFillColor) = color.normalized();
    (isDark(scheme) ? layout.darkFillStyle : layout.lightFillStyle).reset();
}

void setFillStyle(GamepadButtonCustomization& layout, const GamepadFillStyle& fill, ColorScheme scheme) {
    splitSharedFill(layout);
    (isDark(scheme) ? layout.darkFillStyle : layout.lightFillStyle) = fill.normalized();
    (isDark(scheme) ? layout.darkFillColor : layout.lightFillColor).reset();
}

// Splitting before clearing matters twice: the other scheme keeps the shared fill as its own, and
// no shared value remains behind the emptied slots.
void clearFill(GamepadButtonCustomization& layout, ColorScheme scheme) {
    splitSharedFill(layout);
    (isDark(scheme) ? layout.darkFillStyle : layout.lightFillStyle).reset();
    (isDark(scheme) ? layout.darkFillColor : layout.lightFillColor).reset();
}

void splitSharedKnobColor(GamepadButtonCustomization& layout) {
    if (!layout.joystickKnobColor)
        return;
    const GamepadRGBAColor shared = layout.joystickKnobColor->normalized();
    if (!layout.lightJoystickKnobColor)
        layout.lightJoystickKnobColor = shared;
    if (!layout.darkJoystickKnobColor)
        layout.darkJoystickKnobColor = shared;
    layout.joystickKnobColor.reset();
}

void setKnobColor(GamepadButtonCustomization& layout, const GamepadRGBAColor& color, ColorScheme scheme) {
    splitSharedKnobColor(layout);
    (isDark(scheme) ? layout.darkJoystickKnobColor : layout.lightJoystickKnobColor) = color.normalized();
}

void clearKnobColor(GamepadButtonCustomization& layout, ColorScheme scheme) {
    splitSharedKnobColor(layout);
    (isDark(scheme) ? layout.darkJoystickKnobColor : layout.lightJoystickKnobColor).reset();
}

void applyAccentPreset(GamepadButtonCustomization& layout, GamepadAccentStyle accent,
                       GamepadAccentStyle keypadAccent) {
    layout.fillColor.reset();
    layout.lightFillColor.reset();
    layout.darkFillColor.reset();
    layout.fillStyle.reset();
    layout.lightFillStyle.reset();
    layout.darkFillStyle.reset();
    // An empty optional stands for the keypad's accent, so equal accents are never stored as an
    // explicit choice. Knob colours are left as they are.
    layout.accentStyle = accent == keypadAccent ? std::nullopt : std::optional(accent);
}

}  // namespace tavelo::GamepadControlFillEdits
