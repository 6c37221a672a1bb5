#pragma once

#include <QUuid>
#include <optional>
#include <vector>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadProfileList.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// The rules every setup list passes before it is used or stored, shared by the store, the server, the
// editor and the configuration file.
class GamepadProfileListRules {
public:
    // A usable list: never empty, identifiers unique, every setup normalised, both identifiers naming
    // setups of the list.
    struct LoadedState {
        std::vector<GamepadConfigurationProfile> profiles;
        QUuid activeProfileID;
        QUuid defaultProfileID;

        // From the store's `load`: false when the store holds this list already, apart from the active
        // setup's `updatedAt` stamped in memory, so a start has nothing to write back.
        bool differsFromStore = true;

        const GamepadConfigurationProfile* activeProfile() const;
        const GamepadConfigurationProfile* defaultProfile() const;
        // The setups and identifiers; how the state came about is not compared.
        friend bool operator==(const LoadedState& a, const LoadedState& b) {
            return a.profiles == b.profiles && a.activeProfileID == b.activeProfileID &&
                   a.defaultProfileID == b.defaultProfileID;
        }
    };

    // A usable list as `LoadedState`, its setups shared one by one.
    struct LoadedList {
        GamepadProfileList profiles;
        QUuid activeProfileID;
        QUuid defaultProfileID;
    };

    // The identifier when a setup of the list has it.
    static std::optional<QUuid> existingProfileID(const std::optional<QUuid>& id,
                                                  const std::vector<GamepadConfigurationProfile>& profiles);
    static std::optional<QUuid> existingProfileID(const std::optional<QUuid>& id,
                                                  const GamepadProfileList& profiles);
    // Each setup normalised, later setups with an identifier seen before dropped, order kept.
    static std::vector<GamepadConfigurationProfile> normalizedProfiles(
        const std::vector<GamepadConfigurationProfile>& profiles);
    // The same for a list as the decoder gives it (documents and launch targets normalised), in place:
    // nothing is copied and no document normalised again. Whether the list changed.
    static bool normalizeDecodedProfiles(std::vector<GamepadConfigurationProfile>& decoded);
    // The same for a list of shared setups, taking a setup shared with or equal to the one at its place in
    // `normalizedBefore` as it is: that one is normalised already, and comparing (without a look inside
    // where the setup is shared) costs far less than normalising every setup at every step. A setup that
    // is normalised already stays shared with `profiles`, so two lists that pass setups back and forth
    // come to share them and compare by pointer.
    static GamepadProfileList normalizedProfiles(const GamepadProfileList& profiles,
                                                 const GamepadProfileList& normalizedBefore);
    // Normalised list (the starter list from `starterLayout` when that is empty), the requested active
    // setup else the first, the requested default setup else the active one.
    static LoadedState resolvedState(const std::vector<GamepadConfigurationProfile>& profiles,
                                     const std::optional<QUuid>& activeProfileID,
                                     const std::optional<QUuid>& defaultProfileID,
                                     const GamepadCustomization& starterLayout, const Clock& clock);
    // The same for a list of shared setups, taking what `normalizedBefore` holds as above: a commit that
    // changed one setup normalises that one, not the whole list.
    static LoadedList resolvedList(const GamepadProfileList& profiles,
                                   const GamepadProfileList& normalizedBefore,
                                   const std::optional<QUuid>& activeProfileID,
                                   const std::optional<QUuid>& defaultProfileID,
                                   const GamepadCustomization& starterLayout, const Clock& clock);

private:
    // `normalized` (the starter list when empty) with the requested active and default setups resolved.
    static LoadedState resolvedIdentifiers(std::vector<GamepadConfigurationProfile> normalized,
                                           const std::optional<QUuid>& activeProfileID,
                                           const std::optional<QUuid>& defaultProfileID,
                                           const GamepadCustomization& starterLayout, const Clock& clock);
    // The requested active setup else the first, the requested default setup else the active one, of a
    // list that is not empty.
    template <typename State>
    static void resolveIdentifiers(State& state, const std::optional<QUuid>& activeProfileID,
                                   const std::optional<QUuid>& defaultProfileID);
};

}  // namespace tavelo
