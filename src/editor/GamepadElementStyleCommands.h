#pragma once

#include <QString>
#include <QStringList>

#include "model/GamepadButtonCustomization.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The icon a text field's text gives: trimmed; nothing left removes the icon; up to two characters (one
// emoji counts as one) are shown as text, longer texts name a symbol. Centred, scale 1, no tint, template
// rendering; earlier icon settings are replaced.
void applyIconText(GamepadButtonCustomization& layout, const QString& text);

// Reusable Style: copying a control's look and pasting it onto the selection, the named style of the
// primary selection and its icon. Writes go through the editor's write path under "Edit Keypad"; copying
// touches only the editor's clipboard. Main thread.
class GamepadElementStyleCommands {
public:
    explicit GamepadElementStyleCommands(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    // The primary selection's look goes to the clipboard; no undo step.
    void copyElementStyle();
    bool canPasteElementStyle() const;
    // The copied look onto every selected control (the primary alone without a set), one undo step;
    // placement, size, rotation, lock and visibility stay.
    void pasteElementStyle();

    // The picker's options: "" (no named style) first, then the library's style ids in order.
    QStringList styleOptions() const;
    // "Local overrides" for "", else the style's name, else the id itself.
    QString styleOptionTitle(const QString& option) const;
    QString selectedStyleID(const GamepadControlIdentity& identity) const;
    void setStyleID(const GamepadControlIdentity& identity, const QString& option);

    // The icon's value whatever its source; empty without an icon.
    QString iconText(const GamepadControlIdentity& identity) const;
    void setIconText(const GamepadControlIdentity& identity, const QString& text);

private:
    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
