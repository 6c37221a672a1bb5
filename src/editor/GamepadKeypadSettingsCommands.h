#pragma once

#include <functional>

#include "design/ColorScheme.h"
#include "editor/GamepadEditorColorScheme.h"
#include "model/GamepadColorSchemePreference.h"
#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorGridSettings.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The keypad-level settings the inspector edits: the saved and viewed colour scheme and the editor grid
// (the device background is a fill target of the fill editing). Document changes are one "Edit Keypad" step
// each; the viewed scheme is an editor preference and records none.

void setSavedColorScheme(GamepadCustomizationEditor& editor, GamepadColorSchemePreference preference);
// Stores the preference and tells the editor's views, which switch palettes at once.
void setEditingColorSchemeSelection(GamepadCustomizationEditor& editor, GamepadEditorColorScheme scheme);

// Changes one grid setting in the document's design metadata (the default metadata when it has none),
// the whole grid normalised.
void changeEditorGridSettings(GamepadCustomizationEditor& editor,
                              const std::function<void(GamepadEditorGridSettings&)>& change);

}  // namespace tavelo
