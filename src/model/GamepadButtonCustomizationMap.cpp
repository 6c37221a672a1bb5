#include "model/GamepadButtonCustomizationMap.h"

namespace tavelo {

GamepadButtonCustomizationMap::GamepadButtonCustomizationMap(Map layouts) {
    if (!layouts.empty())
        m_layouts = std::make_shared<Map>(std::move(layouts));
}

const GamepadButtonCustomizationMap::Map& GamepadButtonCustomizationMap::map() const {
    static const Map none;
    return m_layouts ? *m_layouts : none;
}

GamepadButtonCustomizationMap::size_type GamepadButtonCustomizationMap::erase(GameButton button) {
    if (!contains(button))
        return 0;
    return detached().erase(button);
}

GamepadButtonCustomizationMap::Map& GamepadButtonCustomizationMap::detached() {
    // A holder in another thread only ever adds to the count through a copy of its own, so a count of one
    // means no one else can see the entries.
    if (!m_layouts)
        m_layouts = std::make_shared<Map>();
    else if (m_layouts.use_count() > 1)
        m_layouts = std::make_shared<Map>(*m_layouts);
    return *m_layouts;
}

}  // namespace tavelo
