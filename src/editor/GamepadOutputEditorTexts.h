#pragma once

#include <QString>
#include <QStringList>

#include "model/GamepadJoystickMapping.h"
#include "profiles/GamepadProfileOutputMode.h"
#include "protocol/VirtualGamepadVocabulary.h"

namespace tavelo {

// The texts of the output editors and output inspectors: option titles in case order, help texts and the
// value read-outs. The analog targets, triggers and trigger orientations are titled by their displayName.

// The 18 shortcut slots in GameButton order, each titled by its default label ("Up", "Action 1", ...).
QStringList gameButtonSlotTitles();
// "None", then the 17 virtual gamepad buttons in case order ("South / A / Cross", ...).
QStringList gamepadOutputChoiceTitles();

QString joystickDirectionTitle(GamepadJoystickDirection direction);  // "Up", "Down", "Left", "Right"
// What the setup's output mode does, shown under the mode picker.
QString outputModeHelpText(GamepadProfileOutputMode mode);

// The value times 100 rounded half away from zero, with "%" ("12%" for 0.12, "13%" for 0.125).
QString percentReadout(double value);
// One decimal place and "x" ("1.0x"), in the C locale.
QString factorReadout(double value);

}  // namespace tavelo
