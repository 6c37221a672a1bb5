/*
 * Reads controls out of a keypad document and works out the names shown for them. elementTitle is
 * the widest path: a built-in button is answered at once, while a custom control is looked up by
 * id and named by its kind plus its label. A blank label falls through to
 * customControlFallbackTitle, and for shapes from there to the recorded shortcut and the default
 * glyph.
 */
#include "editor/GamepadControlLookups.h"

#include "designer/GamepadControlLayoutAccess.h"
#include "editor/GamepadCustomizationEditor.h"
#include "model/ControlLabel.h"

namespace tavelo {

// Returns a copy, so changing the result leaves the document untouched. If ids repeat, the
// earliest control in the list wins.
std::optional<GamepadCustomButton> customButton(const GamepadCustomization& document, const QUuid& id) {
    for (const GamepadCustomButton& control : document.customButtons) {
        if (control.id == id)
            return control;
    }
    return std::nullopt;
}

GamepadButtonCustomization resolvedCustomization(const GamepadCustomization& document,
                                                 const GamepadControlIdentity& identity) {
    // The designer reads a control's layout the same way; one lookup serves both.
    return controlLayout(document, identity);
}

QString recordedShortcutLabel(GameButton button, const std::optional<QString>& recordedShortcut) {
    if (recordedShortcut) {
        // The test for empty comes after the cleaning, so a shortcut that cleans down to nothing
        // also falls back to the default glyph.
        const QString cleaned = normalizedControlLabel(*recordedShortcut);
        if (!cleaned.isEmpty())
            return cleaned;
    }
    return defaultKeypadLabel(button);
}

QString recordedShortcutLabel(const GamepadCustomizationEditor& editor, GameButton button) {
    return recordedShortcutLabel(button, editor.host().defaultLabel(button));
}

QString kindTitle(const GamepadCustomButton& control) {
    switch (control.controlKind) {
        case GamepadCustomControlKind::button:
            return QStringLiteral("Shape");
        case GamepadCustomControlKind::joystick:
            return QStringLiteral("Joystick");
        case GamepadCustomControlKind::trigger:
            return QStringLiteral("Trigger");
        case GamepadCustomControlKind::trackpad:
            return QStringLiteral("Trackpad");
    }
    // Reached only when the stored kind is none of the enumerators; the switch has no default,
    // which lets compilers warn about a newly added kind.
    return QStringLiteral("Shape");
}

QString customControlFallbackTitle(const GamepadCustomizationEditor& editor,
                                   const GamepadCustomButton& control) {
    switch (control.controlKind) {
        case GamepadCustomControlKind::joystick:
            return QStringLiteral("Joystick");
        case GamepadCustomControlKind::trackpad:
            return QStringLiteral("Trackpad");
        case GamepadCustomControlKind::trigger: {
            // Missing settings are replaced by default ones, and the side is read after
            // normalising, so the title matches the side that resolvedTriggerSettings reports.
            const GamepadTriggerSettings settings =
                control.triggerSettings.value_or(GamepadTriggerSettings());
            return settings.normalized().target == VirtualGamepadTrigger::left ? QStringLiteral("LT")
                                                                               : QStringLiteral("RT");
        }
        case GamepadCustomControlKind::button:
            break;
    }
    // Only shapes get this far. The override belongs to the mapped slot, not to this control, so
    // two shapes on one slot share the same fallback name.
    if (const std::optional<QString> override = editor.customization().labelOverride(control.mappedButton))
        return *override;
    return recordedShortcutLabel(editor, control.mappedButton);
}

QString elementTitle(const GamepadCustomizationEditor& editor, const GamepadControlIdentity& identity) {
    if (const std::optional<GameButton> button = identity.button())
        return defaultLabel(*button);
    // The dereference relies on an identity that is no button carrying a uuid.
    const std::optional<GamepadCustomButton> control = customButton(editor.customization(), *identity.uuid());
    if (!control)
        return QStringLiteral("Element");
    const QString label = normalizedControlLabel(control->label);
    return kindTitle(*control) + QStringLiteral(": ") +
           (label.isEmpty() ? customControlFallbackTitle(editor, *control) : label);
}

}  // namespace tavelo
