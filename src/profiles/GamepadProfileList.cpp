/*
 * Builds and edits a list of immutable shared setups, held in fixed-size runs of pointers beside a
 * hash from identifier to position. Construction and erasing go through setPointers, which
 * rebuilds both; an append or a replacement copies one run, changes the copy and swaps it in, so
 * another list holding the old run keeps its setups. Where the hash needs updating, that comes
 * after the runs and m_size, because placeLast and placeAll read the setups back through slot.
 */
#include "profiles/GamepadProfileList.h"

#include <algorithm>
#include <stdexcept>

namespace tavelo {

GamepadProfileList::GamepadProfileList(const std::vector<GamepadConfigurationProfile>& profiles) {
    std::vector<Shared> made;
    made.reserve(profiles.size());
    for (const GamepadConfigurationProfile& profile : profiles)
        made.push_back(std::make_shared<const GamepadConfigurationProfile>(profile));
    setPointers(made);
}

GamepadProfileList::GamepadProfileList(std::initializer_list<GamepadConfigurationProfile> profiles)
    : GamepadProfileList(std::vector<GamepadConfigurationProfile>(profiles)) {}

std::vector<GamepadConfigurationProfile> GamepadProfileList::toVector() const {
    return std::vector<GamepadConfigurationProfile>(begin(), end());
}

// Hands the index back so that callers can check and use it in one expression; an empty list
// rejects 0 too, since 0 >= 0.
GamepadProfileList::size_type GamepadProfileList::checked(size_type index) const {
    if (index >= m_size)
        throw std::out_of_range("no setup at this position of the list");
    return index;
}

void GamepadProfileList::push_back(GamepadConfigurationProfile profile) {
    appendShared(std::make_shared<const GamepadConfigurationProfile>(std::move(profile)));
}

void GamepadProfileList::appendShared(std::shared_ptr<const GamepadConfigurationProfile> profile) {
    // With 16 setups the place is 0 and a new run starts; with 17 it is 1 and the last run is
    // copied first, as other lists may hold it.
    const size_type place = m_size % kRunLength;
    auto run = place == 0 ? std::make_shared<Run>() : std::make_shared<Run>(*m_runs.back());
    (*run)[place] = std::move(profile);
    if (place == 0)
        m_runs.push_back(std::move(run));
    else
        m_runs.back() = std::move(run);
    ++m_size;
    placeLast();
}

void GamepadProfileList::replace(size_type index, GamepadConfigurationProfile profile) {
    replaceShared(index, std::make_shared<const GamepadConfigurationProfile>(std::move(profile)));
}

void GamepadProfileList::replaceShared(size_type index,
                                       std::shared_ptr<const GamepadConfigurationProfile> profile) {
    std::shared_ptr<const Run>& held = m_runs[checked(index) / kRunLength];
    auto run = std::make_shared<Run>(*held);
    Shared& place = (*run)[index % kRunLength];
    // Must be read before the next line replaces the old setup and empties `profile`.
    const bool sameID = place->id == profile->id;
    place = std::move(profile);
    held = std::move(run);
    // A different identifier can shift first positions: a later duplicate of the old one may now
    // be the first, or the new one may now stand before its former first place.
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
    std::vector<Shared> kept = pointers();
    // An index out of range throws here, while only the local copy exists, so the list stays as it
    // was.
    kept.erase(kept.begin() + difference_type(checked(index)));
    setPointers(kept);
}

std::vector<GamepadProfileList::Shared> GamepadProfileList::pointers() const {
    std::vector<Shared> all;
    all.reserve(m_size);
    for (size_type i = 0; i < m_size; ++i)
        all.push_back(slot(i));
    return all;
}

void GamepadProfileList::setPointers(const std::vector<Shared>& pointers) {
    m_runs.clear();
    // Rounds up: 20 pointers need (20 + 15) / 16 = 2 runs, the second with 4 places filled and 12
    // null.
    m_runs.reserve((pointers.size() + kRunLength - 1) / kRunLength);
    for (size_type start = 0; start < pointers.size(); start += kRunLength) {
        auto run = std::make_shared<Run>();
        std::copy(pointers.begin() + difference_type(start),
                  pointers.begin() + difference_type(std::min(start + kRunLength, pointers.size())),
                  run->begin());
        m_runs.push_back(std::move(run));
    }
    m_size = pointers.size();
    placeAll();
}

void GamepadProfileList::placeLast() {
    const QUuid& id = slot(m_size - 1)->id;
    // Inserting over an existing entry would make indexOf answer with the later duplicate.
    if (!m_positions.contains(id))
        m_positions.insert(id, m_size - 1);
}

void GamepadProfileList::placeAll() {
    m_positions.clear();
    m_positions.reserve(qsizetype(m_size));
    for (size_type i = 0; i < m_size; ++i) {
        if (!m_positions.contains(slot(i)->id))
            m_positions.insert(slot(i)->id, i);
    }
}

bool operator==(const GamepadProfileList& a, const GamepadProfileList& b) {
    if (a.m_size != b.m_size)
        return false;
    for (std::size_t i = 0; i < a.m_size; ++i) {
        // A run both lists share holds the same setups: nothing in it to compare.
        if (i % GamepadProfileList::kRunLength == 0 &&
            a.m_runs[i / GamepadProfileList::kRunLength] == b.m_runs[i / GamepadProfileList::kRunLength]) {
            // The loop's own ++i completes the jump: from 16 to 31 here, then to 32, the start of
            // the next run.
            i += GamepadProfileList::kRunLength - 1;
            continue;
        }
        const auto& x = a.slot(i);
        const auto& y = b.slot(i);
        if (x != y && !(*x == *y))
            return false;
    }
    return true;
}

bool operator==(const GamepadProfileList& a, const std::vector<GamepadConfigurationProfile>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace tavelo
