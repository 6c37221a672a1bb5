#pragma once

#include <QtGlobal>
#include <optional>

#include "output/MacKeyModifiers.h"

namespace tavelo {

// Keys typed on this computer, as the shortcut recorder stores them: the system's own key codes and
// modifier bits, mapped back the same way posting maps them out (Ctrl is recorded as command, Super/Meta
// as control, Alt as option, Shift as shift).

// The modifiers of a key event's Qt modifier flags; the keypad and group-switch flags are ignored.
MacKeyModifiers macModifiers(Qt::KeyboardModifiers modifiers);

// The key code of a Qt key on a US layout, a shifted symbol giving the key it is typed with ("!" is the 1
// key); `onKeypad` picks the numeric keypad's keys for digits and operators. Nothing for a key without a
// code.
std::optional<quint16> macKeyCodeForQtKey(int qtKey, bool onKeypad);

// The key code of a key event: from its native scan code (the evdev code plus 8 on X11 and Wayland), so
// the key's position counts whatever the layout; from its Qt key where the platform gives no scan code
// (0, as on the offscreen platform) or the scan code has no key code.
std::optional<quint16> macKeyCodeForKeyEvent(quint32 nativeScanCode, int qtKey,
                                             Qt::KeyboardModifiers modifiers);

}  // namespace tavelo
