#pragma once

#include <QUuid>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadProfileList.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// The deletion of setups from the list, and its undo: the deleted setups go back to where they stood in
// whatever the list has become since, and every later change stays. Plain values; the editor deletes with
// it, the server takes the setups out again on redo and puts them back on undo.
class GamepadProfileDeletion {
public:
    // A setups list with its active (edited) and default setup.
    struct Setups {
        GamepadProfileList profiles;
        QUuid activeProfileID;
        QUuid defaultProfileID;
    };

    // One deletion as it happened.
    struct Record {
        // The list's identifiers before the deletion, in order: a deleted setup goes back beside the nearest
        // of its old neighbours still listed.
        std::vector<QUuid> orderBefore;
        // The deleted setups as they were, in list order.
        std::vector<std::shared_ptr<const GamepadConfigurationProfile>> deleted;
        QUuid activeBefore;
        QUuid defaultBefore;
        // What the deletion made them: an undo gives a role back only while it still holds this.
        QUuid activeAfter;
        QUuid defaultAfter;
        // The setup made to take the place of a list left empty, as made; an undo removes it while the
        // user has not changed it.
        std::shared_ptr<const GamepadConfigurationProfile> replacement;
    };

    // The name of the setup that takes the place of a list left empty.
    static inline const QString replacementName = QStringLiteral("Setup 1");

    // Removes the listed setups among `ids`, keeping the order of the rest. The edited setup, when deleted,
    // passes to the setup now at its former position (else the last); the default, when deleted, to the
    // edited setup. A list left empty gets one new setup with the default keypad, both edited and default,
    // stamped by `clock`. None when no setup has one of the identifiers.
    static std::optional<std::pair<Setups, Record>> remove(const Setups& setups, const std::set<QUuid>& ids,
                                                           const Clock& clock);

    // Puts the deleted setups of `record` back into `current`: each right after the nearest earlier old
    // neighbour still listed, else right before the nearest later one, else at its old position (or the
    // end). A setup listed already is left as it is, never doubled. The active and default setup go back
    // to a deleted one only when they were it and the deletion's choice still holds them; the replacement
    // of an emptied list goes when it is unchanged. Identifiers the list does not hold fall back to the
    // first setup (active) and to the active one (default).
    static Setups restore(const Setups& current, const Record& record);

    // Whether the setup is still as `made`, time stamps apart, and holding that same keypad as the layout
    // for an orientation counting as no change.
    static bool isUnchangedSince(const GamepadConfigurationProfile& made,
                                 const GamepadConfigurationProfile& now);
};

}  // namespace tavelo
