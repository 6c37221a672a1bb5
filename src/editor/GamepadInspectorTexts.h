#pragma once

#include <QString>

#include "design/ColorScheme.h"
#include "editor/GamepadEditorColorScheme.h"
#include "editor/GamepadInspectorAccordionSection.h"
#include "model/GamepadColorSchemePreference.h"
#include "model/style/GamepadEditorDeviceFrame.h"
#include "model/style/GamepadEditorDeviceOrientationTitle.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The texts of the inspector column: its header, its section headers and the keypad-level sections.

// The stored canvas zoom as the header shows it: clamped to 0.5...2.25, "50%" to "225%".
QString canvasZoomPercentText(double storedZoom);
// "Selected element properties" or "Keypad-level properties".
QString inspectorScopeText(bool hasSelectedElement);
// The header badge: the number of selected components, the selected element's title, or "Keypad: " and
// the edited setup's name ("Current Setup" when none is edited).
QString inspectorContextText(const GamepadCustomizationEditor& editor);

QString inspectorSectionTitle(GamepadInspectorAccordionSection section);
// What a section's header button says to assistive technology and in its tooltip.
struct GamepadInspectorSectionHeaderTexts {
    QString accessibilityLabel;
    QString accessibilityValue;
    QString help;
};
GamepadInspectorSectionHeaderTexts inspectorSectionHeaderTexts(const QString& title, bool open);

// The keypad-level section headers.
QString keypadIdentitySubtitle(const GamepadCustomizationEditor& editor);
QString attachedApplicationSubtitle(const GamepadCustomizationEditor& editor);
QString deviceCanvasSubtitle(const GamepadEditorDeviceFrame& frame);
QString componentsSectionTitle(bool hasComponents);
QString componentEditingHint(bool hasComponents);

// "System", "Light" or "Dark".
QString colorSchemeOptionTitle(GamepadColorSchemePreference preference);
QString colorSchemeOptionTitle(GamepadEditorColorScheme scheme);
// The help under Saved Mode and under View Mode.
QString savedModeHelpText(GamepadColorSchemePreference preference);
QString viewModeHelpText(GamepadEditorColorScheme selection, ColorScheme editedScheme);
// "Light" or "Dark": the palette being edited.
QString colorSchemeName(ColorScheme scheme);
// The Device Background caption: custom or default background of the scheme being edited.
QString deviceBackgroundCaption(bool custom, ColorScheme scheme);

}  // namespace tavelo
