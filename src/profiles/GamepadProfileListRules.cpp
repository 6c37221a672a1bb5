/*
 * Turns a setup list and two requested identifiers into a state that can be used as it is. The
 * setups are first normalised and stripped of repeated identifiers, then an empty result is
 * replaced by the starter setups, and only then are the active and default identifiers resolved
 * against what is left. That order matters: resolving reads the first setup, so the list must be
 * filled by then. Vectors and shared lists take parallel paths that meet in the same templates.
 */
#include "profiles/GamepadProfileListRules.h"

#include <set>

#include "profiles/GamepadStarterSetups.h"

namespace tavelo {

namespace {

template <typename Profiles>
std::optional<QUuid> existingProfileIDIn(const std::optional<QUuid>& id, const Profiles& profiles) {
    if (!id)
        return std::nullopt;
    for (const auto& profile : profiles) {
        if (profile.id == *id)
            return id;
    }
    return std::nullopt;
}

// Calls `keep(i)` for each setup of `profiles` whose identifier no earlier setup has, in order.
template <typename Profiles, typename Keep>
void forEachFirstOfItsID(const Profiles& profiles, Keep keep) {
    std::set<QUuid> seen;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        if (seen.insert(profiles[i].id).second)
            keep(i);
    }
}

}  // namespace

// The pointer leads into `profiles` and dangles once that vector reallocates or goes away; null
// when no setup has the identifier.
const GamepadConfigurationProfile* GamepadProfileListRules::LoadedState::activeProfile() const {
    for (const auto& profile : profiles) {
        if (profile.id == activeProfileID)
            return &profile;
    }
    return nullptr;
}

const GamepadConfigurationProfile* GamepadProfileListRules::LoadedState::defaultProfile() const {
    for (const auto& profile : profiles) {
        if (profile.id == defaultProfileID)
            return &profile;
    }
    return nullptr;
}

std::optional<QUuid> GamepadProfileListRules::existingProfileID(
    const std::optional<QUuid>& id, const std::vector<GamepadConfigurationProfile>& profiles) {
    return existingProfileIDIn(id, profiles);
}

std::optional<QUuid> GamepadProfileListRules::existingProfileID(const std::optional<QUuid>& id,
                                                                const GamepadProfileList& profiles) {
    return existingProfileIDIn(id, profiles);
}

std::vector<GamepadConfigurationProfile> GamepadProfileListRules::normalizedProfiles(
    const std::vector<GamepadConfigurationProfile>& profiles) {
    std::vector<GamepadConfigurationProfile> result;
    result.reserve(profiles.size());
    forEachFirstOfItsID(profiles, [&](std::size_t i) { result.push_back(profiles[i].normalized()); });
    return result;
}

// Compacts the vector in one pass, with `kept` as the next place to write. For identifiers A, A, B
// the second A is skipped, B moves from place 2 to place 1, and the resize to 2 drops the rest; 2
// against the old size 3 reports a change.
bool GamepadProfileListRules::normalizeDecodedProfiles(std::vector<GamepadConfigurationProfile>& decoded) {
    bool changed = false;
    std::size_t kept = 0;
    forEachFirstOfItsID(decoded, [&](std::size_t i) {
        // The call stands before `|| changed` so that short-circuiting can't skip the name of a
        // later setup once one has changed.
        changed = decoded[i].normalizeName() || changed;
        // Without a dropped setup before it, a setup is already in place, and moving it would be a
        // move onto itself.
        if (i != kept)
            decoded[kept] = std::move(decoded[i]);
        ++kept;
    });
    // Must come before the resize, which would make the two counts equal.
    changed = changed || kept != decoded.size();
    decoded.resize(kept);
    return changed;
}

GamepadProfileList GamepadProfileListRules::normalizedProfiles(const GamepadProfileList& profiles,
                                                               const GamepadProfileList& normalizedBefore) {
    GamepadProfileList result;
    // `i` is the place in `profiles`, not in `result`. After a setup is removed near the front,
    // the later ones no longer line up with `normalizedBefore` and are normalised again: slower,
    // with the same outcome.
    forEachFirstOfItsID(profiles, [&](std::size_t i) {
        // A setup the two lists share is the same without a look inside; one equal to a normalised one is
        // normalised too. Either is taken shared with `profiles`, so the next list from the same source
        // is found equal by pointer.
        if (i < normalizedBefore.size() &&
            (profiles.shared(i) == normalizedBefore.shared(i) || normalizedBefore[i] == profiles[i])) {
            result.appendShared(profiles, i);
            return;
        }
        GamepadConfigurationProfile normalized = profiles[i].normalized();
        // Only a setup that normalising really alters gets a new allocation; otherwise the fresh
        // copy is discarded and the shared pointer kept.
        if (normalized == profiles[i])
            result.appendShared(profiles, i);
        else
            result.push_back(std::move(normalized));
    });
    return result;
}

GamepadProfileListRules::LoadedState GamepadProfileListRules::resolvedState(
    const std::vector<GamepadConfigurationProfile>& profiles, const std::optional<QUuid>& activeProfileID,
    const std::optional<QUuid>& defaultProfileID, const GamepadCustomization& starterLayout,
    const Clock& clock) {
    return resolvedIdentifiers(normalizedProfiles(profiles), activeProfileID, defaultProfileID, starterLayout,
                               clock);
}

GamepadProfileListRules::LoadedList GamepadProfileListRules::resolvedList(
    const GamepadProfileList& profiles, const GamepadProfileList& normalizedBefore,
    const std::optional<QUuid>& activeProfileID, const std::optional<QUuid>& defaultProfileID,
    const GamepadCustomization& starterLayout, const Clock& clock) {
    LoadedList state;
    state.profiles = normalizedProfiles(profiles, normalizedBefore);
    // The starter setups come as a vector, which the list's implicit constructor turns into shared
    // setups.
    if (state.profiles.empty())
        state.profiles = GamepadStarterSetups::initialProfiles(starterLayout, clock);
    resolveIdentifiers(state, activeProfileID, defaultProfileID);
    return state;
}

GamepadProfileListRules::LoadedState GamepadProfileListRules::resolvedIdentifiers(
    std::vector<GamepadConfigurationProfile> normalized, const std::optional<QUuid>& activeProfileID,
    const std::optional<QUuid>& defaultProfileID, const GamepadCustomization& starterLayout,
    const Clock& clock) {
    LoadedState state;
    state.profiles = std::move(normalized);
    if (state.profiles.empty())
        state.profiles = GamepadStarterSetups::initialProfiles(starterLayout, clock);
    resolveIdentifiers(state, activeProfileID, defaultProfileID);
    return state;
}

// The type of `state.profiles` picks the existingProfileID overload. For a list A, B with neither
// requested identifier present, both become A; with B requested as active and no default, both
// become B.
template <typename State>
void GamepadProfileListRules::resolveIdentifiers(State& state, const std::optional<QUuid>& activeProfileID,
                                                 const std::optional<QUuid>& defaultProfileID) {
    // Set first because the default below falls back to it; front() requires at least one setup.
    state.activeProfileID =
        existingProfileID(activeProfileID, state.profiles).value_or(state.profiles.front().id);
    state.defaultProfileID =
        existingProfileID(defaultProfileID, state.profiles).value_or(state.activeProfileID);
}

}  // namespace tavelo
