/*
 * Erases a button's layout; an absent button returns early, leaving shared entries uncopied.
 */
#include "model/GamepadButtonCustomizationMap.h"

namespace tavelo {

GamepadButtonCustomizationMap::size_type GamepadButtonCustomizationMap::erase(GameButton button) {
    if (!contains(button))
        return 0;
    return m_layouts.detached().erase(button);
}

}  // namespace tavelo
