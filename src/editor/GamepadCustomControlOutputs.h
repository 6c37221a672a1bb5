#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "model/GamepadCustomButton.h"
#include "model/GamepadCustomization.h"

namespace tavelo {

class GamepadCustomizationEditor;

// What the output editors of a custom control (shape, joystick, trigger, trackpad) read and write. They
// work on the control's record in the document's `customButtons`, never on its element: the write path's
// normalisation rebuilds the element from the record. Every write goes through the editor's write path
// under "Edit Keypad" with the selection left alone; a write for a control no longer in the document
// changes nothing and records nothing. Reads of a missing control give the defaults. (The stored control
// and the shape label's placeholder come from the inspector's lookups, GamepadControlLookups.)

// Changes the first custom control with the id in place and applies the document.
void updateCustomControl(GamepadCustomizationEditor& editor, const QUuid& id,
                         const std::function<void(GamepadCustomButton&)>& change);

// The control's kind once normalised; none for a missing control.
std::optional<GamepadCustomControlKind> customControlKind(const GamepadCustomizationEditor& editor,
                                                          const QUuid& id);

// The stored label ("" without the control); a new one is cleaned (trimmed, first 12 characters).
QString customControlLabel(const GamepadCustomizationEditor& editor, const QUuid& id);
void setCustomControlLabel(GamepadCustomizationEditor& editor, const QUuid& id, const QString& label);

// The control's shortcut slot (jump without the control); setting it changes nothing else.
GameButton customControlMappedButton(const GamepadCustomizationEditor& editor, const QUuid& id);
void setCustomControlMappedButton(GamepadCustomizationEditor& editor, const QUuid& id, GameButton slot);

// A joystick's direction slots (each direction its own button without a mapping). Setting the up
// direction moves the control's slot with it.
GamepadJoystickMapping resolvedJoystickMapping(const GamepadCustomizationEditor& editor, const QUuid& id);
void setJoystickDirection(GamepadCustomizationEditor& editor, const QUuid& id,
                          GamepadJoystickDirection direction, GameButton slot);

// The per-kind settings, normalised (the defaults without stored ones). An update starts from the stored
// settings or the defaults, normalised, applies the change and stores the result normalised again, so
// the first edit stores a complete record.
GamepadJoystickOutputSettings resolvedJoystickOutputSettings(const GamepadCustomizationEditor& editor,
                                                             const QUuid& id);
void updateJoystickOutputSettings(GamepadCustomizationEditor& editor, const QUuid& id,
                                  const std::function<void(GamepadJoystickOutputSettings&)>& change);
GamepadTriggerSettings resolvedTriggerSettings(const GamepadCustomizationEditor& editor, const QUuid& id);
void updateTriggerSettings(GamepadCustomizationEditor& editor, const QUuid& id,
                           const std::function<void(GamepadTriggerSettings&)>& change);
GamepadTrackpadSettings resolvedTrackpadSettings(const GamepadCustomizationEditor& editor, const QUuid& id);
void updateTrackpadSettings(GamepadCustomizationEditor& editor, const QUuid& id,
                            const std::function<void(GamepadTrackpadSettings&)>& change);

}  // namespace tavelo
