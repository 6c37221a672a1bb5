#pragma once

#include "design/ColorScheme.h"
#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonCustomization.h"

// Edits of one control's look for one colour scheme. A scheme writes its own light or dark slot; before it
// does, a shared value of older documents is copied into the slots that are still empty and cleared, so
// the other scheme keeps what it showed. Of a scheme's fill colour and fill style at most one is set after
// any of these edits. Nothing is normalised beyond the values written; the write path normalises.
namespace tavelo::GamepadControlFillEdits {

void splitSharedFill(GamepadButtonCustomization& layout);
void setFillColor(GamepadButtonCustomization& layout, const GamepadRGBAColor& color, ColorScheme scheme);
void setFillStyle(GamepadButtonCustomization& layout, const GamepadFillStyle& fill, ColorScheme scheme);
void clearFill(GamepadButtonCustomization& layout, ColorScheme scheme);

void splitSharedKnobColor(GamepadButtonCustomization& layout);
void setKnobColor(GamepadButtonCustomization& layout, const GamepadRGBAColor& color, ColorScheme scheme);
void clearKnobColor(GamepadButtonCustomization& layout, ColorScheme scheme);

// Removes every fill of both schemes and takes the accent; none when it is the keypad's own, so the
// control follows later changes of the keypad's accent.
void applyAccentPreset(GamepadButtonCustomization& layout, GamepadAccentStyle accent,
                       GamepadAccentStyle keypadAccent);

}  // namespace tavelo::GamepadControlFillEdits
