#include "profiles/GamepadProfileList.h"

#include <algorithm>

namespace tavelo {

GamepadProfileList::GamepadProfileList(const std::vector<GamepadConfigurationProfile>& profiles) {
    m_slots.reserve(profiles.size());
    for (const GamepadConfigurationProfile& profile : profiles)
        m_slots.push_back(std::make_shared<const GamepadConfigurationProfile>(profile));
}

GamepadProfileList::GamepadProfileList(std::initializer_list<GamepadConfigurationProfile> profiles)
    : GamepadProfileList(std::vector<GamepadConfigurationProfile>(profiles)) {}

std::vector<GamepadConfigurationProfile> GamepadProfileList::toVector() const {
    return std::vector<GamepadConfigurationProfile>(begin(), end());
}

void GamepadProfileList::push_back(GamepadConfigurationProfile profile) {
    m_slots.push_back(std::make_shared<const GamepadConfigurationProfile>(std::move(profile)));
}

void GamepadProfileList::replace(size_type index, GamepadConfigurationProfile profile) {
    m_slots.at(index) = std::make_shared<const GamepadConfigurationProfile>(std::move(profile));
}

std::optional<GamepadProfileList::size_type> GamepadProfileList::indexOf(const QUuid& id) const {
    for (size_type i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i]->id == id)
            return i;
    }
    return std::nullopt;
}

void GamepadProfileList::erase(size_type index) {
    m_slots.erase(m_slots.begin() + difference_type(index));
}

bool operator==(const GamepadProfileList& a, const GamepadProfileList& b) {
    return std::equal(a.m_slots.begin(), a.m_slots.end(), b.m_slots.begin(), b.m_slots.end(),
                      [](const auto& x, const auto& y) { return x == y || *x == *y; });
}

bool operator==(const GamepadProfileList& a, const std::vector<GamepadConfigurationProfile>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace tavelo
