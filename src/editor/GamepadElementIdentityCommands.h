#pragma once

#include <QString>
#include <optional>

#include "model/GamepadCustomButton.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The Element section: the titles and default labels of controls, a built-in button's label, Reset and
// Delete. Titles never assume that a custom identity still names a control. Writes go through the
// editor's write path ("Edit Keypad"; "Delete Key" for Delete) without a new selection. Main thread.
class GamepadElementIdentityCommands {
public:
    explicit GamepadElementIdentityCommands(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    // The control's name in the Element picker: "Up", "Action 1", "Custom Key 3" for built-in buttons; a
    // custom control's cleaned label, else its fallback title; "Shape" for a custom identity no control has.
    QString controlTitle(const GamepadControlIdentity& identity) const;
    // The button whose shortcut the section shows: the built-in button, or the slot a custom shape sends;
    // none for joysticks, triggers, trackpads and a custom identity no control has.
    std::optional<GameButton> selectedKeyBindingButton() const;

    // The stored label override of a built-in button; empty when there is none.
    QString labelText(GameButton button) const;
    // Trimmed, cut to 12 characters; blank removes the override.
    void setLabelText(GameButton button, const QString& text);
    // The primary selection back to its defaults: a built-in button's layout and label, a custom control's
    // label, layout and kind settings (its id, slot and kind stay).
    void resetSelectedElement();

    // The control rebuilt with its kind's defaults: centred horizontally at the kind's height and size; a
    // joystick keeps its mapping and output settings, a trigger its side.
    static void applyControlKindDefaults(GamepadCustomButton& control, GamepadCustomControlKind kind);

private:
    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
