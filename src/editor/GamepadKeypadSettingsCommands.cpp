#include "editor/GamepadKeypadSettingsCommands.h"

#include <QLoggingCategory>

#include "designer/GamepadGridSnapping.h"
#include "editor/GamepadCustomizationEditor.h"
#include "model/render/GamepadKeypadAppearance.h"

namespace tavelo {

namespace {

// Below this a background counts as hidden.
constexpr double kVisibleAlpha = 0.001;

}  // namespace

void setSavedColorScheme(GamepadCustomizationEditor& editor, GamepadColorSchemePreference preference) {
    editor.setCustomizationValue(&GamepadCustomization::colorSchemePreference, preference);
}

void setEditingColorSchemeSelection(GamepadCustomizationEditor& editor, GamepadEditorColorScheme scheme) {
    if (editor.preferences().editingColorSchemeSelection() == scheme)
        return;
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
    metadata.grid = metadata.grid.normalized();
    document.designMetadata = metadata;
    editor.applyCustomizationChange(document);
}

bool isBackgroundVisible(const GamepadCustomization& document, ColorScheme scheme) {
    return GamepadKeypadAppearance::backgroundColor(document, scheme).alpha > kVisibleAlpha;
}

void toggleBackgroundVisibility(GamepadCustomizationEditor& editor, ColorScheme scheme) {
    GamepadCustomization document = editor.customization();
    const GamepadFillStyle fill =
        GamepadKeypadAppearance::backgroundFillStyle(document, scheme)
            .value_or(GamepadFillStyle::solid(scheme == ColorScheme::dark ? GamepadRGBAColor{0, 0, 0, 1}
                                                                          : GamepadRGBAColor{1, 1, 1, 1}));
    const bool visible = GamepadKeypadAppearance::representativeColor(fill).alpha > kVisibleAlpha;
    GamepadKeypadAppearance::setBackgroundFillStyle(document, fill.withOpacity(visible ? 0 : 1), scheme);
    editor.applyCustomizationChange(document);
}

void resetCustomBackground(GamepadCustomizationEditor& editor, ColorScheme scheme) {
    GamepadCustomization document = editor.customization();
    GamepadKeypadAppearance::splitSharedBackgroundFill(document);
    if (scheme == ColorScheme::dark) {
        document.backgroundDarkColor.reset();
        document.backgroundDarkFillStyle.reset();
    } else {
        document.backgroundLightColor.reset();
        document.backgroundLightFillStyle.reset();
    }
    editor.applyCustomizationChange(document);
}

}  // namespace tavelo
