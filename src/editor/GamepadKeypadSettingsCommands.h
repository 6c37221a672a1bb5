#pragma once

#include <functional>

#include "design/ColorScheme.h"
#include "editor/GamepadEditorColorScheme.h"
#include "model/GamepadColorSchemePreference.h"
#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorGridSettings.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The keypad-level settings the inspector edits: the saved and viewed colour scheme, the editor grid and
// the device background of one scheme. Document changes are one "Edit Keypad" step each; the viewed
// scheme is an editor preference and records none.

void setSavedColorScheme(GamepadCustomizationEditor& editor, GamepadColorSchemePreference preference);
// Stores the preference and tells the editor's views, which switch palettes at once.
void setEditingColorSchemeSelection(GamepadCustomizationEditor& editor, GamepadEditorColorScheme scheme);

// Changes one grid setting in the document's design metadata (the default metadata when it has none),
// the whole grid normalised.
void changeEditorGridSettings(GamepadCustomizationEditor& editor,
                              const std::function<void(GamepadEditorGridSettings&)>& change);

// Whether the scheme's background shows: its representative colour is not (all but) transparent.
bool isBackgroundVisible(const GamepadCustomization& document, ColorScheme scheme);
// Hides a visible background (opacity 0, colours kept) or shows a hidden one fully opaque; a scheme
// without a background starts from opaque white (light) or black (dark).
void toggleBackgroundVisibility(GamepadCustomizationEditor& editor, ColorScheme scheme);
// Back to the default background of `scheme`; a fill shared by both schemes first moves into each
// scheme's own slot, so the other scheme keeps showing it.
void resetCustomBackground(GamepadCustomizationEditor& editor, ColorScheme scheme);

}  // namespace tavelo
