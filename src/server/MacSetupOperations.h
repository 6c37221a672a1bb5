#pragma once

#include <QString>
#include <QUuid>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "protocol/coding/Clock.h"
#include "server/MacSetupDeletion.h"
#include "server/ModelChange.h"
#include "server/input/MacModelState.h"

namespace tavelo {

// The setup operations as plain functions of the current state: the setup switch, the default choice, a
// new keypad document, the editor's setup-state commit, the restore of an undo snapshot and the undo and
// redo of a setup deletion. Each returns
// the change the server runs through its change sequence; none when the request changes nothing. The
// clock stamps new documents and setups. No queue, no store, no thread of its own.
class MacSetupOperations {
public:
    explicit MacSetupOperations(const Clock& clock) : m_clock(clock) {}

    // Makes the setup active with its own bindings and its main document; none for an unknown identifier.
    // `source` ("mac", "iphone") names the caller in the log line.
    std::optional<ModelChange> selectGamepadProfile(const MacModelState& state, const QUuid& profileID,
                                                    const QString& source) const;
    // None for an unknown identifier.
    std::optional<ModelChange> setDefaultGamepadProfile(const MacModelState& state, const QUuid& profileID,
                                                        const QString& source) const;
    // Stores the document as the active setup's document for its frame's orientation; none when it equals
    // the current document in content.
    std::optional<ModelChange> updateGamepadCustomization(const MacModelState& state,
                                                          const GamepadCustomization& document) const;
    // The same for a document its caller normalised already (the editor's writes), which is taken as it is.
    std::optional<ModelChange> updateNormalizedGamepadCustomization(const MacModelState& state,
                                                                    GamepadCustomization normalized) const;
    // Adopts the editor's setups, repairing an empty list and unknown identifiers, and drops the tables of
    // setups no longer in the list. A setup shared with the state's list is taken without a look inside.
    ModelChange applyGamepadProfileState(const MacModelState& state, const GamepadProfileList& profiles,
                                         const QUuid& activeProfileID, const QUuid& defaultProfileID) const;
    // The snapshot's tables as they are, its setups repaired like a commit's, the active setup's document
    // for the orientation of the snapshot's document, newly stamped. `actionName` is the release reason
    // and the last-event text.
    ModelChange restoreEditorUndoSnapshot(const MacModelState& snapshot, const QString& actionName) const;

    // The editor's record of a deletion with the deleted setups' own tables, taken from `state` before the
    // deletion reaches it.
    static MacSetupDeletion recordDeletion(const MacModelState& state, GamepadProfileDeletion::Record setups);
    // Puts the deleted setups back where they stood, with their own tables, into the state as it is now;
    // every other setup, and a later choice of the active or default setup, stays as it is. `actionName` is
    // the release reason and the last-event text.
    ModelChange restoreDeletedGamepadProfiles(const MacModelState& state, const MacSetupDeletion& deletion,
                                              const QString& actionName) const;
    // Takes the listed setups among `ids` out again by the editor's deletion rules: the change and the
    // record that undoes it; none when none of them is listed.
    std::optional<std::pair<ModelChange, MacSetupDeletion>> deleteGamepadProfiles(
        const MacModelState& state, const std::set<QUuid>& ids, const QString& actionName) const;

private:
    const Clock& m_clock;
};

}  // namespace tavelo
