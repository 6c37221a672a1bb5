/*
 * Builds the inspector's English wording from the editor's state and from enum values. The
 * functions keep nothing and take the editor as const, so their results are snapshots to be asked
 * for again when the selection, setup or scheme changes. Some build on others:
 * inspectorContextText uses keypadIdentitySubtitle, and the view mode help and the background
 * caption put scheme titles into a sentence.
 */
#include "editor/GamepadInspectorTexts.h"

#include <cmath>

#include "designer/GamepadCanvasColumnLayout.h"
#include "editor/GamepadControlLookups.h"
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

QString canvasZoomPercentText(double storedZoom) {
    // Clamping comes first, so a stored zoom outside the limits reads as the limit. Rounding
    // precedes the cast, which alone would cut 125.6 down to 125 instead of giving 126.
    return QString::number(qint64(std::round(clampedCanvasZoom(storedZoom) * 100))) + QLatin1Char('%');
}

QString inspectorScopeText(bool hasSelectedElement) {
    return hasSelectedElement ? QStringLiteral("Selected element properties")
                              : QStringLiteral("Keypad-level properties");
}

QString inspectorContextText(const GamepadCustomizationEditor& editor) {
    if (editor.hasSelectedElement()) {
        const std::size_t count = editor.selectedControlIDs().size();
        // A count appears from two upward; a single selection goes on to the element's own title,
        // so the plural wording never meets a count of 1.
        if (count >= 2)
            return QString::number(count) + QStringLiteral(" components selected");
        return elementTitle(editor, editor.selectedControlID());
    }
    // A profile named Arcade reads "Keypad: Arcade"; with no profile selected it is "Keypad:
    // Current Setup".
    return QStringLiteral("Keypad: ") + keypadIdentitySubtitle(editor);
}

QString inspectorSectionTitle(GamepadInspectorAccordionSection section) {
    using S = GamepadInspectorAccordionSection;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a section added to the enum but not here.
    switch (section) {
        case S::output:
            return QStringLiteral("Output");
        case S::selectedElementIdentity:
            return QStringLiteral("Element");
        case S::selectedElementArrangement:
            return QStringLiteral("Layer & Arrangement");
        case S::selectedElementStyle:
            return QStringLiteral("Reusable Style");
        case S::selectedElementHaptic:
            return QStringLiteral("Haptic");
        case S::selectedElementFill:
            return QStringLiteral("Fill");
        case S::selectedElementPosition:
            return QStringLiteral("Position");
        case S::selectedElementLayout:
            return QStringLiteral("Layout");
        case S::selectedElementCorners:
            return QStringLiteral("Corners");
        case S::selectedElementEffects:
            return QStringLiteral("Effects");
        case S::keypadIdentity:
            return QStringLiteral("Keypad");
        case S::keypadApplication:
            return QStringLiteral("Attached Application");
        case S::keypadDevice:
            return QStringLiteral("Device & Canvas");
        case S::keypadAppearance:
            return QStringLiteral("Appearance");
        case S::keypadBackground:
            return QStringLiteral("Device Background");
        case S::keypadEditor:
            return QStringLiteral("Editor Grid");
        // The same words as componentsSectionTitle(true). The section value alone does not tell
        // whether the setup has components, so the blank wording has to come from that function.
        case S::keypadComponents:
            return QStringLiteral("Component editing");
    }
    // Reached only by a value that matches no enumerator, such as one made by a cast.
    return {};
}

// The first and third texts name the action that would follow, so they run opposite to the state
// in the second. An open "Fill" gives "Collapse Fill inspector section", "Expanded" and "Hide Fill
// options". The braces fill the struct by position, so their order must match its members.
GamepadInspectorSectionHeaderTexts inspectorSectionHeaderTexts(const QString& title, bool open) {
    if (open)
        return {QStringLiteral("Collapse ") + title + QStringLiteral(" inspector section"),
                QStringLiteral("Expanded"), QStringLiteral("Hide ") + title + QStringLiteral(" options")};
    return {QStringLiteral("Expand ") + title + QStringLiteral(" inspector section"),
            QStringLiteral("Collapsed"), QStringLiteral("Show ") + title + QStringLiteral(" options")};
}

QString keypadIdentitySubtitle(const GamepadCustomizationEditor& editor) {
    const GamepadConfigurationProfile* profile = editor.setups().selectedProfile();
    // The pointer is null when no profile is selected, which is why a fixed name stands in.
    return profile ? profile->name : QStringLiteral("Current Setup");
}

QString attachedApplicationSubtitle(const GamepadCustomizationEditor& editor) {
    const GamepadConfigurationProfile* profile = editor.setups().selectedProfile();
    // The profile is tested first because launchTarget can only be read through a valid pointer; a
    // missing profile and a profile without a target both read "None".
    if (!profile || !profile->launchTarget)
        return QStringLiteral("None");
    return profile->launchTarget->displayName;
}

QString deviceCanvasSubtitle(const GamepadEditorDeviceFrame& frame) {
    return frame.spec.displayName + QLatin1Char(' ') + deviceOrientationTitle(frame.orientation);
}

QString componentsSectionTitle(bool hasComponents) {
    return hasComponents ? QStringLiteral("Component editing") : QStringLiteral("Blank setup");
}

// Takes the same kind of flag as componentsSectionTitle; giving both the same value keeps the
// heading and the hint in step.
QString componentEditingHint(bool hasComponents) {
    if (hasComponents)
        return QStringLiteral(
            "Select a component on the canvas or from the components list to edit its label, shortcut, fill, "
            "size, and shape.");
    return QStringLiteral(
        "Draw a shape on the canvas, add a joystick, trigger, or trackpad, or choose Layout tools → Show "
        "Default Controls to add keypad components.");
}

QString colorSchemeOptionTitle(GamepadColorSchemePreference preference) {
    switch (preference) {
        case GamepadColorSchemePreference::system:
            return QStringLiteral("System");
        case GamepadColorSchemePreference::light:
            return QStringLiteral("Light");
        case GamepadColorSchemePreference::dark:
            return QStringLiteral("Dark");
    }
    // A value matching none of the three cases reads as System.
    return QStringLiteral("System");
}

// The argument's type picks between this and the overload above. The words are held in both, so a
// change of wording has to be made twice to keep them alike.
QString colorSchemeOptionTitle(GamepadEditorColorScheme scheme) {
    switch (scheme) {
        case GamepadEditorColorScheme::system:
            return QStringLiteral("System");
        case GamepadEditorColorScheme::light:
            return QStringLiteral("Light");
        case GamepadEditorColorScheme::dark:
            return QStringLiteral("Dark");
    }
    return QStringLiteral("System");
}

QString savedModeHelpText(GamepadColorSchemePreference preference) {
    switch (preference) {
        case GamepadColorSchemePreference::light:
            return QStringLiteral("Always render the keypad in light mode.");
        case GamepadColorSchemePreference::dark:
            return QStringLiteral("Always render the keypad in dark mode.");
        // Leaves the switch to share the final return with any value not listed.
        case GamepadColorSchemePreference::system:
            break;
    }
    return QStringLiteral("Match the current device appearance.");
}

// The selection and the edited scheme are separate because system is a choice but not a palette:
// system with dark gives "The canvas is viewing system mode and editing the dark color palette."
QString viewModeHelpText(GamepadEditorColorScheme selection, ColorScheme editedScheme) {
    return QStringLiteral("The canvas is viewing ") + colorSchemeOptionTitle(selection).toLower() +
           QStringLiteral(" mode and editing the ") +
           (editedScheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light")) +
           QStringLiteral(" color palette.");
}

QString colorSchemeName(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? QStringLiteral("Dark") : QStringLiteral("Light");
}

QString deviceBackgroundCaption(bool custom, ColorScheme scheme) {
    // Lower-cased because the name stands inside the caption, as in "Custom dark background" or
    // "Using the default light background".
    const QString name = colorSchemeName(scheme).toLower();
    return custom ? QStringLiteral("Custom ") + name + QStringLiteral(" background")
                  : QStringLiteral("Using the default ") + name + QStringLiteral(" background");
}

}  // namespace tavelo
