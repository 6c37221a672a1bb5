/*
 * Applies keypad-level settings along two routes. The saved scheme and the grid are written into
 * the customization document through the editor, while the viewed scheme goes to the editor's
 * preferences and is announced by a signal.
 */
#include "editor/GamepadKeypadSettingsCommands.h"

#include <QLoggingCategory>

#include "designer/GamepadGridSnapping.h"
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

void setSavedColorScheme(GamepadCustomizationEditor& editor, GamepadColorSchemePreference preference) {
    editor.setCustomizationValue(&GamepadCustomization::colorSchemePreference, preference);
}

void setEditingColorSchemeSelection(GamepadCustomizationEditor& editor, GamepadEditorColorScheme scheme) {
    if (editor.preferences().editingColorSchemeSelection() == scheme)
        return;
    // A failed store is only logged: control still reaches the signal below, so listeners are told
    // either way.
    if (const Result<void> stored = editor.preferences().setEditingColorSchemeSelection(scheme); !stored)
        qWarning("Could not store the editing colour scheme: %s", qPrintable(stored.error()));
    // The editor announces every change of what it previews in as an environment change.
    emit editor.environmentChanged();
}

void changeEditorGridSettings(GamepadCustomizationEditor& editor,
                              const std::function<void(GamepadEditorGridSettings&)>& change) {
    GamepadCustomization document = editor.customization();
    GamepadDesignMetadata metadata =
        document.designMetadata.value_or(GamepadDesignMetadata::defaultMetadata());
    change(metadata.grid);
    // Normalising after the callback lets it write a raw value, since the document receives only
    // the normalised grid.
    metadata.grid = metadata.grid.normalized();
    document.designMetadata = metadata;
    editor.applyCustomizationChange(document);
}

}  // namespace tavelo
