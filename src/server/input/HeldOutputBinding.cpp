/*
 * Copies a held binding out of its shared tables, adding the press-time modifiers to the keyboard
 * part only.
 */
#include "server/input/HeldOutputBinding.h"

namespace tavelo {

MacControlOutputBinding HeldOutputBinding::value() const {
    MacControlOutputBinding binding;
    if (keyboard)
        binding.keyboard = keyboard->addingModifiers(addedModifiers);
    if (gamepadButtons)
        binding.gamepadButtons = *gamepadButtons;
    return binding;
}

}  // namespace tavelo
