/*
 * Names controls for display, finds the button whose shortcut applies, and edits or resets labels
 * and defaults. An identity is either a built-in button, whose data is looked up by button, or a
 * custom control found by its uuid, and most functions here branch on that first. Writes change a
 * copy of the document and apply it once at the end. The kind defaults are a static step that
 * changes just the control it is given, so the caller has to apply the document.
 */
#include "editor/GamepadElementIdentityCommands.h"

#include <algorithm>

#include "editor/GamepadControlLookups.h"
#include "editor/GamepadCustomizationEditor.h"
#include "model/ControlLabel.h"

namespace tavelo {

namespace {

// A control without trigger settings gets the side that default settings have after normalising.
VirtualGamepadTrigger triggerSide(const GamepadCustomButton& control) {
    return control.triggerSettings.value_or(GamepadTriggerSettings{}).normalized().target;
}

}  // namespace

QString GamepadElementIdentityCommands::controlTitle(const GamepadControlIdentity& identity) const {
    if (const std::optional<GameButton> button = identity.button())
        return defaultLabel(*button);
    // The dereference relies on an identity having a uuid whenever it has no button.
    const std::optional<GamepadCustomButton> stored =
        customButton(m_editor.customization(), *identity.uuid());
    if (!stored)
        return QStringLiteral("Shape");
    const GamepadCustomButton control = stored->normalized();
    const QString label = normalizedControlLabel(control.label);
    // The fallback is chosen after cleaning, so a label that cleaning leaves empty also gets the
    // fallback title.
    return label.isEmpty() ? customControlFallbackTitle(m_editor, control) : label;
}

std::optional<GameButton> GamepadElementIdentityCommands::selectedKeyBindingButton() const {
    const GamepadControlIdentity& selected = m_editor.selectedControlID();
    if (const std::optional<GameButton> button = selected.button())
        return button;
    const std::optional<GamepadCustomButton> control =
        customButton(m_editor.customization(), *selected.uuid());
    // The kind is judged on the normalised control, as in the reset below, while the slot returned
    // is the stored one.
    if (!control || control->normalized().controlKind != GamepadCustomControlKind::button)
        return std::nullopt;
    return control->mappedButton;
}

QString GamepadElementIdentityCommands::labelText(GameButton button) const {
    return m_editor.customization().labelOverride(button).value_or(QString());
}

void GamepadElementIdentityCommands::setLabelText(GameButton button, const QString& text) {
    GamepadCustomization document = m_editor.customization();
    // The text is passed on as typed; trimming and shortening are left to the document.
    document.setLabelOverride(text, button);
    m_editor.applyCustomizationChange(document);
}

// The layout and the label of a built-in button are changed in the same copy, so the reset reaches
// the editor as one change.
void GamepadElementIdentityCommands::resetSelectedElement() {
    const GamepadControlIdentity selected = m_editor.selectedControlID();
    GamepadCustomization document = m_editor.customization();
    if (const std::optional<GameButton> button = selected.button()) {
        document.setLayout(GamepadButtonCustomization::defaultValue(), *button);
        document.setLabelOverride(QString(), *button);
    } else {
        const auto control =
            std::find_if(document.customButtons.begin(), document.customButtons.end(),
                         [&](const GamepadCustomButton& c) { return c.id == selected.uuid(); });
        // A selection that no longer names a custom control ends here, before anything is applied.
        if (control == document.customButtons.end())
            return;
        applyControlKindDefaults(*control, control->normalized().controlKind);
    }
    m_editor.applyCustomizationChange(document);
}

// The layout is built afresh and assigned whole, so rotation, colours and other fields not set
// here return to their initial values. The centres are canvas fractions: 0.14 on a canvas 400 high
// puts a trigger's centre at 56.
void GamepadElementIdentityCommands::applyControlKindDefaults(GamepadCustomButton& control,
                                                              GamepadCustomControlKind kind) {
    GamepadButtonCustomization layout;
    layout.centerX = 0.5;
    // The side must be read before the trigger settings are replaced or cleared further down, and
    // the label needs it as well.
    const VirtualGamepadTrigger side = triggerSide(control);
    switch (kind) {
        case GamepadCustomControlKind::button:
            control.label = QStringLiteral("Shape");
            layout.centerY = 0.5;
            layout.shape = GamepadButtonShapeStyle::roundedRectangle;
            break;
        case GamepadCustomControlKind::joystick:
            control.label = QStringLiteral("Joystick");
            layout.centerY = 0.5;
            layout.widthScale = layout.heightScale = 1.35;
            layout.shape = GamepadButtonShapeStyle::circle;
            break;
        case GamepadCustomControlKind::trigger:
            control.label =
                side == VirtualGamepadTrigger::right ? QStringLiteral("RT") : QStringLiteral("LT");
            layout.centerY = 0.14;
            layout.widthScale = 1.08;
            layout.heightScale = 0.42;
            layout.shape = GamepadButtonShapeStyle::capsule;
            break;
        case GamepadCustomControlKind::trackpad:
            control.label = QStringLiteral("Trackpad");
            layout.centerY = 0.58;
            layout.widthScale = 1.25;
            layout.shape = GamepadButtonShapeStyle::roundedRectangle;
            layout.cornerRadius = 18;
            break;
    }
    control.layout = layout;
    if (kind == GamepadCustomControlKind::joystick) {
        // Only missing parts are filled in, so a reset keeps the user's mapping. Other kinds drop
        // both, so a joystick turned into a button and back starts from the standard mapping.
        if (!control.joystickMapping)
            control.joystickMapping = GamepadJoystickMapping::standard();
        if (!control.joystickOutputSettings)
            control.joystickOutputSettings = GamepadJoystickOutputSettings::digitalDirections();
    } else {
        control.joystickMapping.reset();
        control.joystickOutputSettings.reset();
    }
    if (kind == GamepadCustomControlKind::trigger) {
        // Starting from new settings returns everything but the side and the orientation to its
        // default.
        GamepadTriggerSettings settings;
        settings.target = side;
        settings.orientation = GamepadTriggerOrientation::horizontal;
        control.triggerSettings = settings;
    } else {
        control.triggerSettings.reset();
    }
    if (kind == GamepadCustomControlKind::trackpad)
        control.trackpadSettings = GamepadTrackpadSettings::defaultSettings();
    else
        control.trackpadSettings.reset();
}

}  // namespace tavelo
