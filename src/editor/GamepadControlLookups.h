#pragma once

#include <QString>
#include <QUuid>
#include <optional>

#include "model/GamepadButtonCustomization.h"
#include "model/GamepadCustomButton.h"
#include "model/GamepadCustomization.h"
#include "model/style/GamepadControlIdentity.h"
#include "protocol/GameButton.h"

namespace tavelo {

class GamepadCustomizationEditor;

// How the inspector reads one control of a keypad document. Pure; nothing here changes the document.

// The first custom control of `customButtons` with that id, exactly as stored; none when there is none.
std::optional<GamepadCustomButton> customButton(const GamepadCustomization& document, const QUuid& id);

// The control's effective layout and look: a built-in button's layout, a custom control's own layout
// normalised, the default layout for an id no custom control has.
GamepadButtonCustomization resolvedCustomization(const GamepadCustomization& document,
                                                 const GamepadControlIdentity& identity);

// What a built-in button stands for when its own label is blank: the recorded shortcut's text cleaned
// like a label when that leaves something, else the button's default glyph. Never empty.
QString recordedShortcutLabel(GameButton button, const std::optional<QString>& recordedShortcut);
// The same with the shortcut the editor's host has recorded for the button.
QString recordedShortcutLabel(const GamepadCustomizationEditor& editor, GameButton button);

// "Shape", "Joystick", "Trigger" or "Trackpad" by the control's kind.
QString kindTitle(const GamepadCustomButton& control);

// The name of a custom control whose label is blank: "Joystick", "Trackpad", "RT" or "LT" for a trigger
// by its side (no settings count as right), and for a shape its slot's label override, else its slot's
// recorded shortcut label.
QString customControlFallbackTitle(const GamepadCustomizationEditor& editor,
                                   const GamepadCustomButton& control);

// The inspector's title of a control: a built-in button's title ("Action 1", "Custom Key 3"), a custom
// control's kind, ": " and its cleaned label or fallback name. An id no custom control has (a selection
// that outlived its control) reads "Element".
QString elementTitle(const GamepadCustomizationEditor& editor, const GamepadControlIdentity& identity);

}  // namespace tavelo
