#pragma once

#include <QtGlobal>
#include <optional>
#include <span>

#include "output/MacKeyModifiers.h"

namespace tavelo {

// The one translation from the system's Mac virtual key codes to Linux input key codes, applied at the
// moment of posting. Stored bindings and the phone keep the Mac codes.
//
// Every key that has a name maps; keys are placed by position on the keyboard (Help is Insert, Clear is
// Num Lock, as Apple keyboards report them on Linux). The modifier keys follow the usual cross-platform
// convention: command -> Ctrl, control -> Super, option -> Alt, shift -> Shift.
std::optional<quint16> evdevKeyCode(quint16 macKeyCode);

// The other way, for keys typed on this computer (a shortcut being recorded): the Mac key code of a Linux
// input key code, or nothing for a key without one.
std::optional<quint16> macKeyCode(quint16 evdevKeyCode);

// The left-hand key pressed for one modifier (command, shift, option or control); nothing for any other
// value.
std::optional<quint16> evdevModifierKeyCode(MacKeyModifiers modifier);

// Every code evdevKeyCode can give, ascending: what the virtual keyboard declares.
std::span<const quint16> declaredEvdevKeyCodes();

}  // namespace tavelo
