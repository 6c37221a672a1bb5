#pragma once

#include "design/ColorScheme.h"
#include "editor/GamepadFillEditorTarget.h"
#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonCustomization.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadFillStyle.h"

// What the fill and colour editors show of a keypad document: every value is read from the document
// passed in, for one target and one colour scheme. Nothing here writes.
namespace tavelo::GamepadFillReads {

GamepadButtonCustomization resolvedCustomization(const GamepadCustomization& document,
                                                 const GamepadControlIdentity& identity);
// The control's own accent, else the keypad's.
GamepadAccentStyle effectiveAccentStyle(const GamepadCustomization& document,
                                        const GamepadControlIdentity& identity);
// The one colour standing for the control's fill: its fill's representative colour, else the subtle colour
// of its accent.
GamepadRGBAColor solidFillColor(const GamepadCustomization& document, const GamepadControlIdentity& identity,
                                ColorScheme scheme);
// The fill the target shows; a solid fill of the default colour when it has none of its own.
GamepadFillStyle currentFill(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                             ColorScheme scheme);
GamepadRGBAColor currentColor(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                              ColorScheme scheme);
// The current gradient, else the default gradient of the current colour.
GamepadGradientFill currentGradient(const GamepadCustomization& document,
                                    const GamepadFillEditorTarget& target, ColorScheme scheme);
// The current tile fill, else the default tile of the current colour.
GamepadTileFill currentTileFill(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                                ColorScheme scheme);
// The current image fill, else an empty one (no image, fill mode, opaque, no adjustment).
GamepadImageFill currentImageFill(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                                  ColorScheme scheme);
bool hasCustomFill(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                   ColorScheme scheme);
// The knob colour of the scheme, else the colour that reads on the control's face.
GamepadRGBAColor thumbstickColor(const GamepadCustomization& document, const GamepadControlIdentity& identity,
                                 ColorScheme scheme);
bool hasCustomKnobColor(const GamepadCustomization& document, const GamepadControlIdentity& identity,
                        ColorScheme scheme);
// A custom control of the joystick kind.
bool isJoystickControl(const GamepadCustomization& document, const GamepadControlIdentity& identity);

}  // namespace tavelo::GamepadFillReads
