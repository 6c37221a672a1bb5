#include "profiles/GamepadProfileList.h"

#include <algorithm>

namespace tavelo {

GamepadProfileList::GamepadProfileList(const std::vector<GamepadConfigurationProfile>& profiles) {
    m_slots.reserve(profiles.size());
    for (const GamepadConfigurationProfile& profile : profiles)
        m_slots.push_back(std::make_shared<const GamepadConfigurationProfile>(profile));
    placeAll();
}

GamepadProfileList::GamepadProfileList(std::initializer_list<GamepadConfigurationProfile> profiles)
    : GamepadProfileList(std::vector<GamepadConfigurationProfile>(profiles)) {}

std::vector<GamepadConfigurationProfile> GamepadProfileList::toVector() const {
    return std::vector<GamepadConfigurationProfile>(begin(), end());
}

void GamepadProfileList::push_back(GamepadConfigurationProfile profile) {
    appendShared(std::make_shared<const GamepadConfigurationProfile>(std::move(profile)));
}

void GamepadProfileList::appendShared(std::shared_ptr<const GamepadConfigurationProfile> profile) {
    m_slots.push_back(std::move(profile));
    placeLast();
}

void GamepadProfileList::replace(size_type index, GamepadConfigurationProfile profile) {
    replaceShared(index, std::make_shared<const GamepadConfigurationProfile>(std::move(profile)));
}

void GamepadProfileList::replaceShared(size_type index,
                                       std::shared_ptr<const GamepadConfigurationProfile> profile) {
    Shared& slot = m_slots.at(index);
    const bool sameID = slot->id == profile->id;
    slot = std::move(profile);
    if (!sameID)
        placeAll();
}

std::optional<GamepadProfileList::size_type> GamepadProfileList::indexOf(const QUuid& id) const {
    const auto found = m_positions.constFind(id);
    if (found == m_positions.cend())
        return std::nullopt;
    return *found;
}

void GamepadProfileList::erase(size_type index) {
    m_slots.erase(m_slots.begin() + difference_type(index));
    placeAll();
}

void GamepadProfileList::placeLast() {
    const QUuid& id = m_slots.back()->id;
    if (!m_positions.contains(id))
        m_positions.insert(id, m_slots.size() - 1);
}

void GamepadProfileList::placeAll() {
    m_positions.clear();
    m_positions.reserve(qsizetype(m_slots.size()));
    for (size_type i = 0; i < m_slots.size(); ++i) {
        if (!m_positions.contains(m_slots[i]->id))
            m_positions.insert(m_slots[i]->id, i);
    }
}

bool operator==(const GamepadProfileList& a, const GamepadProfileList& b) {
    return std::equal(a.m_slots.begin(), a.m_slots.end(), b.m_slots.begin(), b.m_slots.end(),
                      [](const auto& x, const auto& y) { return x == y || *x == *y; });
}

bool operator==(const GamepadProfileList& a, const std::vector<GamepadConfigurationProfile>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace tavelo
