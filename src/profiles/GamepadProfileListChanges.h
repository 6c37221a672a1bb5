#pragma once

#include <QStringList>
#include <QUuid>

#include "profiles/GamepadProfileList.h"
#include "profiles/GamepadStoredProfileRecord.h"

namespace tavelo {

// What a setups list changes against the stored one, in the user's words, one text per change: for telling
// the user which edits are not stored. Setups are matched by identifier; a setup whose only difference is
// its time stamp is unchanged, and so is the list's order unless nothing else changed.
class GamepadProfileListChanges {
public:
    // "“Racing” renamed to “Rally”", "“Rally” edited", "“Drive” added", "“Old” deleted", "switched to
    // “Drive”", "“Drive” made the default", "setups reordered"; empty when the lists hold the same.
    static QStringList describe(const GamepadStoredProfileRecord::StoredState& stored,
                                const GamepadProfileList& current, const QUuid& activeProfileID,
                                const QUuid& defaultProfileID);
};

}  // namespace tavelo
