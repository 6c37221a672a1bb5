/*
 * Reads and writes what a custom control sends: its label, mapped slot, joystick mapping, and
 * joystick, trigger and trackpad settings. Readers look the control up by id and substitute
 * defaults for a missing control or missing settings. Writers go through updateCustomControl,
 * which edits a copy of the document and hands it to the editor in one change. A setting stored
 * nowhere therefore reads as its default and becomes explicit on its first edit.
 */
#include "editor/GamepadCustomControlOutputs.h"

#include <algorithm>

#include "editor/GamepadControlLookups.h"
#include "editor/GamepadCustomizationEditor.h"
#include "model/ControlLabel.h"

namespace tavelo {

namespace {

// Normalises a copy of the control, so reading never alters the document.
std::optional<GamepadCustomButton> normalizedControl(const GamepadCustomizationEditor& editor,
                                                     const QUuid& id) {
    if (const std::optional<GamepadCustomButton> control = customButton(editor.customization(), id))
        return control->normalized();
    return std::nullopt;
}

}  // namespace

// The callback runs at most once and before this function returns, which is why the callers'
// lambdas can capture their arguments by reference.
void updateCustomControl(GamepadCustomizationEditor& editor, const QUuid& id,
                         const std::function<void(GamepadCustomButton&)>& change) {
    GamepadCustomization document = editor.customization();
    const auto found = std::find_if(document.customButtons.begin(), document.customButtons.end(),
                                    [&](const GamepadCustomButton& control) { return control.id == id; });
    // An unknown id ends here: the callback does not run and the editor receives no change, so an
    // edit arriving after its control was deleted has no effect.
    if (found == document.customButtons.end())
        return;
    change(*found);
    editor.applyCustomizationChange(document);
}

std::optional<GamepadCustomControlKind> customControlKind(const GamepadCustomizationEditor& editor,
                                                          const QUuid& id) {
    if (const std::optional<GamepadCustomButton> control = normalizedControl(editor, id))
        return control->controlKind;
    return std::nullopt;
}

// Reads the label as stored, without normalising the control. An unknown id gives an empty string,
// the same answer as a control with a blank label.
QString customControlLabel(const GamepadCustomizationEditor& editor, const QUuid& id) {
    const std::optional<GamepadCustomButton> control = customButton(editor.customization(), id);
    return control ? control->label : QString();
}

void setCustomControlLabel(GamepadCustomizationEditor& editor, const QUuid& id, const QString& label) {
    // Text that cleans down to nothing is stored as an empty label, and elementTitle then shows
    // the fallback name.
    const QString cleaned = normalizedControlLabel(label);
    updateCustomControl(editor, id, [&](GamepadCustomButton& control) { control.label = cleaned; });
}

GameButton customControlMappedButton(const GamepadCustomizationEditor& editor, const QUuid& id) {
    const std::optional<GamepadCustomButton> control = customButton(editor.customization(), id);
    // The jump returned for an unknown id looks the same as a real mapping to jump; use
    // customControlKind to tell whether the control exists.
    return control ? control->mappedButton : GameButton::jump;
}

void setCustomControlMappedButton(GamepadCustomizationEditor& editor, const QUuid& id, GameButton slot) {
    updateCustomControl(editor, id, [&](GamepadCustomButton& control) { control.mappedButton = slot; });
}

GamepadJoystickMapping resolvedJoystickMapping(const GamepadCustomizationEditor& editor, const QUuid& id) {
    const std::optional<GamepadCustomButton> control = normalizedControl(editor, id);
    return control && control->joystickMapping ? *control->joystickMapping
                                               : GamepadJoystickMapping::standard();
}

void setJoystickDirection(GamepadCustomizationEditor& editor, const QUuid& id,
                          GamepadJoystickDirection direction, GameButton slot) {
    updateCustomControl(editor, id, [&](GamepadCustomButton& control) {
        // A control without a mapping starts from the standard one, so setting a single direction
        // also stores the standard slots for the others.
        GamepadJoystickMapping mapping = control.joystickMapping.value_or(GamepadJoystickMapping::standard());
        mapping.setButton(direction, slot);
        control.joystickMapping = mapping;
        // The control's own slot follows its up direction.
        if (direction == GamepadJoystickDirection::up)
            control.mappedButton = slot;
    });
}

GamepadJoystickOutputSettings resolvedJoystickOutputSettings(const GamepadCustomizationEditor& editor,
                                                             const QUuid& id) {
    const std::optional<GamepadCustomButton> control = normalizedControl(editor, id);
    // The default is normalised as well, so callers get settings in the same form whether or not
    // the control had its own.
    return (control && control->joystickOutputSettings ? *control->joystickOutputSettings
                                                       : GamepadJoystickOutputSettings::digitalDirections())
        .normalized();
}

void updateJoystickOutputSettings(GamepadCustomizationEditor& editor, const QUuid& id,
                                  const std::function<void(GamepadJoystickOutputSettings&)>& change) {
    updateCustomControl(editor, id, [&](GamepadCustomButton& control) {
        // Normalised before the callback, so it starts from valid values or the digital defaults,
        // and again afterwards, because the callback may leave values out of range.
        GamepadJoystickOutputSettings settings =
            control.joystickOutputSettings.value_or(GamepadJoystickOutputSettings::digitalDirections())
                .normalized();
        change(settings);
        control.joystickOutputSettings = settings.normalized();
    });
}

GamepadTriggerSettings resolvedTriggerSettings(const GamepadCustomizationEditor& editor, const QUuid& id) {
    const std::optional<GamepadCustomButton> control = normalizedControl(editor, id);
    // A missing control, a control of another kind without trigger settings and a trigger without
    // settings all read as default-constructed settings.
    return (control && control->triggerSettings ? *control->triggerSettings : GamepadTriggerSettings{})
        .normalized();
}

void updateTriggerSettings(GamepadCustomizationEditor& editor, const QUuid& id,
                           const std::function<void(GamepadTriggerSettings&)>& change) {
    // Nothing here checks the control's kind: called for a joystick, this would store trigger
    // settings on it, so the caller must pass a trigger's id.
    updateCustomControl(editor, id, [&](GamepadCustomButton& control) {
        GamepadTriggerSettings settings =
            control.triggerSettings.value_or(GamepadTriggerSettings{}).normalized();
        change(settings);
        control.triggerSettings = settings.normalized();
    });
}

GamepadTrackpadSettings resolvedTrackpadSettings(const GamepadCustomizationEditor& editor, const QUuid& id) {
    const std::optional<GamepadCustomButton> control = normalizedControl(editor, id);
    return (control && control->trackpadSettings ? *control->trackpadSettings
                                                 : GamepadTrackpadSettings::defaultSettings())
        .normalized();
}

void updateTrackpadSettings(GamepadCustomizationEditor& editor, const QUuid& id,
                            const std::function<void(GamepadTrackpadSettings&)>& change) {
    // The callback sees the stored settings as they are, or the defaults when there are none;
    // normalising follows, so what is stored can differ from what the callback set.
    updateCustomControl(editor, id, [&](GamepadCustomButton& control) {
        GamepadTrackpadSettings settings =
            control.trackpadSettings.value_or(GamepadTrackpadSettings::defaultSettings());
        change(settings);
        control.trackpadSettings = settings.normalized();
    });
}

}  // namespace tavelo
