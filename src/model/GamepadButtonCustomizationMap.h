#pragma once

#include <initializer_list>
#include <map>
#include <utility>

#include "model/CopyOnWrite.h"
#include "model/GamepadButtonCustomization.h"
#include "protocol/GameButton.h"

namespace tavelo {

// The built-in buttons' layouts of a keypad document, by button: a map whose copies share their entries
// until one of them changes. A layout is about 3 KB, and a document is copied wherever a setup is held
// (its main document and each orientation's, the editor's working copy, the server's, undo steps, the
// worker that stores them): sharing makes those copies cost a pointer here. Reading is the map's own; a
// change copies a shared map first, so copies stay independent values.
class GamepadButtonCustomizationMap {
public:
    using Map = std::map<GameButton, GamepadButtonCustomization>;
    using key_type = Map::key_type;
    using mapped_type = Map::mapped_type;
    using value_type = Map::value_type;
    using size_type = Map::size_type;
    using const_iterator = Map::const_iterator;
    using iterator = Map::const_iterator;

    GamepadButtonCustomizationMap() = default;
    GamepadButtonCustomizationMap(Map layouts)  // NOLINT: a map is usable wherever layouts are expected
        : m_layouts(std::move(layouts)) {}
    GamepadButtonCustomizationMap(std::initializer_list<value_type> layouts)
        : GamepadButtonCustomizationMap(Map(layouts)) {}

    const Map& map() const { return m_layouts.get(); }
    operator const Map&() const { return map(); }  // NOLINT

    bool empty() const { return m_layouts.empty(); }
    size_type size() const { return map().size(); }
    const_iterator begin() const { return map().begin(); }
    const_iterator end() const { return map().end(); }
    const_iterator find(GameButton button) const { return map().find(button); }
    bool contains(GameButton button) const { return map().contains(button); }
    size_type count(GameButton button) const { return contains(button) ? 1 : 0; }
    const GamepadButtonCustomization& at(GameButton button) const { return map().at(button); }

    GamepadButtonCustomization& operator[](GameButton button) { return m_layouts.detached()[button]; }
    template <typename Layout>
    std::pair<const_iterator, bool> insert_or_assign(GameButton button, Layout&& layout) {
        return m_layouts.detached().insert_or_assign(button, std::forward<Layout>(layout));
    }
    size_type erase(GameButton button);
    void clear() { m_layouts.clear(); }

    // Whether both hold the same entries; copies of one map answer without a look inside.
    friend bool operator==(const GamepadButtonCustomizationMap& a, const GamepadButtonCustomizationMap& b) {
        return a.m_layouts == b.m_layouts;
    }
    // Whether the two share their entries (a test of the sharing itself).
    bool sharesEntriesWith(const GamepadButtonCustomizationMap& other) const {
        return m_layouts.shares(other.m_layouts);
    }

private:
    CopyOnWrite<Map> m_layouts;
};

}  // namespace tavelo
