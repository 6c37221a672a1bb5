/*
 * Takes setups out of a list and later puts them back into whatever that list has become. The
 * removal returns the shortened list together with a record of the old order, the removed setups
 * and both roles before and after, and the undo reads that record against the current list.
 * Neither direction changes its arguments, so one record can be applied to different lists. Setups
 * are matched by identifier throughout, and both directions settle the active setup before the
 * default, because the default falls back to the active one.
 */
#include "profiles/GamepadProfileDeletion.h"

#include <QSet>
#include <algorithm>

namespace tavelo {

namespace {

using Shared = std::shared_ptr<const GamepadConfigurationProfile>;

std::optional<std::size_t> positionOf(const std::vector<Shared>& order, const QUuid& id) {
    const auto found =
        std::find_if(order.begin(), order.end(), [&id](const Shared& profile) { return profile->id == id; });
    return found == order.end() ? std::nullopt
                                : std::optional<std::size_t>(std::size_t(found - order.begin()));
}

// Where a deleted setup goes back in `order`: after the nearest earlier old neighbour still listed, else
// before the nearest later one, else at its old position. `listed` holds the identifiers of `order`.
std::size_t homeOf(const std::vector<Shared>& order, const QSet<QUuid>& listed,
                   const std::vector<QUuid>& orderBefore, const QUuid& id) {
    // An identifier missing from `orderBefore` gives its size as index, so the first loop searches
    // all old neighbours from the end and the second does not run.
    const std::size_t oldIndex =
        std::size_t(std::find(orderBefore.begin(), orderBefore.end(), id) - orderBefore.begin());
    // The test lowers `j` before the body runs, so an old index of 2 visits 1 and then 0, nearest
    // first.
    for (std::size_t j = std::min(oldIndex, orderBefore.size()); j-- > 0;) {
        // The result of `positionOf` is used unchecked: `listed` and `order` must name the same
        // setups, or this dereferences an empty optional.
        if (listed.contains(orderBefore[j]))
            return *positionOf(order, orderBefore[j]) + 1;
    }
    for (std::size_t j = oldIndex + 1; j < orderBefore.size(); ++j) {
        if (listed.contains(orderBefore[j]))
            return *positionOf(order, orderBefore[j]);
    }
    // No old neighbour is left, so the old index is capped: index 2 in a list that now holds one
    // other setup gives 1, the end.
    return std::min(oldIndex, order.size());
}

}  // namespace

std::optional<std::pair<GamepadProfileDeletion::Setups, GamepadProfileDeletion::Record>>
GamepadProfileDeletion::remove(const Setups& setups, const std::set<QUuid>& ids, const Clock& clock) {
    const GamepadProfileList& profiles = setups.profiles;
    Record record;
    record.orderBefore.reserve(profiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        record.orderBefore.push_back(profiles[i].id);
        if (ids.contains(profiles[i].id))
            record.deleted.push_back(profiles.shared(i));
    }
    if (record.deleted.empty())
        return std::nullopt;
    record.activeBefore = setups.activeProfileID;
    record.defaultBefore = setups.defaultProfileID;
    const std::optional<std::size_t> editedIndex = profiles.indexOf(setups.activeProfileID);
    // An active identifier that is not in the list is never a target, which also guarantees that
    // `editedIndex` has a value where it is used below.
    const bool editedIsTarget = editedIndex && ids.contains(setups.activeProfileID);
    const bool defaultIsTarget = ids.contains(setups.defaultProfileID);

    Setups next = setups;
    next.profiles.eraseIf(
        [&ids](const GamepadConfigurationProfile& profile) { return ids.contains(profile.id); });
    if (next.profiles.empty()) {
        // The list is never left empty: a new setup takes the place of the deleted ones.
        next.profiles.push_back(GamepadConfigurationProfile::make(
            QUuid::createUuid(), replacementName, GamepadCustomization::makeDefaultKeypad(), std::nullopt,
            std::nullopt, GamepadProfileOutputMode::keyboard, std::nullopt, clock.millisecondsSince1970()));
        record.replacement = next.profiles.shared(0);
        next.activeProfileID = next.profiles.front().id;
        next.defaultProfileID = next.activeProfileID;
    } else if (editedIsTarget) {
        // The old index is applied to the shortened list. With A, B, C and B edited, deleting B
        // gives index 1, now C; deleting an edited C gives min(2, 1), so B.
        next.activeProfileID = next.profiles[std::min(*editedIndex, next.profiles.size() - 1)].id;
        if (defaultIsTarget)
            next.defaultProfileID = next.activeProfileID;
    } else if (defaultIsTarget) {
        // The edited setup is not being deleted in this branch, so the default can pass to it as
        // it stands.
        next.defaultProfileID = next.activeProfileID;
    }
    // Recorded once both roles are final, since the undo compares the current roles with these
    // values.
    record.activeAfter = next.activeProfileID;
    record.defaultAfter = next.defaultProfileID;
    return std::pair{std::move(next), std::move(record)};
}

GamepadProfileDeletion::Setups GamepadProfileDeletion::restore(const Setups& current, const Record& record) {
    std::vector<Shared> order;
    order.reserve(current.profiles.size() + record.deleted.size());
    for (std::size_t i = 0; i < current.profiles.size(); ++i)
        order.push_back(current.profiles.shared(i));
    std::optional<Shared> removedReplacement;
    if (record.replacement) {
        const std::optional<std::size_t> at = positionOf(order, record.replacement->id);
        // A replacement the user has worked on stays in the list as a setup of its own beside the
        // restored ones.
        if (at && isUnchangedSince(*record.replacement, *order[*at])) {
            removedReplacement = order[*at];
            order.erase(order.begin() + std::ptrdiff_t(*at));
        }
    }
    // Built after the replacement has been taken out, so that no role can be given back to it
    // below.
    QSet<QUuid> listed;
    for (const Shared& profile : order)
        listed.insert(profile->id);
    for (const Shared& deleted : record.deleted) {
        // This also makes a second undo of the same record harmless: it finds the setups listed
        // and adds none.
        if (listed.contains(deleted->id))
            continue;
        order.insert(order.begin() + std::ptrdiff_t(homeOf(order, listed, record.orderBefore, deleted->id)),
                     deleted);
        // Each restored setup becomes a neighbour for the next. With A, B, C, D before and A, D
        // now, B goes after A, then C finds B and goes after it; without this line C would land
        // between A and B.
        listed.insert(deleted->id);
    }
    // Taking out the replacement must not empty the list when the record brings nothing back.
    if (order.empty() && removedReplacement)
        order.push_back(*removedReplacement);

    Setups restored;
    // The pointers are moved out of `order`, so from here on only `listed` and `restored` may be
    // consulted.
    for (Shared& profile : order)
        restored.profiles.appendShared(std::move(profile));
    restored.activeProfileID = current.activeProfileID;
    restored.defaultProfileID = current.defaultProfileID;
    // A role goes back only while it holds what the deletion gave it: a later choice stays.
    if (record.activeAfter != record.activeBefore && current.activeProfileID == record.activeAfter &&
        listed.contains(record.activeBefore))
        restored.activeProfileID = record.activeBefore;
    // If the default passed from B to A on deletion and the user has since chosen C, C differs
    // from `defaultAfter` and is kept.
    if (record.defaultAfter != record.defaultBefore && current.defaultProfileID == record.defaultAfter &&
        listed.contains(record.defaultBefore))
        restored.defaultProfileID = record.defaultBefore;
    // Catches an active setup that is no longer listed, such as a removed replacement. It must
    // come before the default's check, which copies the active identifier.
    if (!restored.profiles.empty() && !restored.profiles.indexOf(restored.activeProfileID))
        restored.activeProfileID = restored.profiles.front().id;
    if (!restored.profiles.indexOf(restored.defaultProfileID))
        restored.defaultProfileID = restored.activeProfileID;
    return restored;
}

bool GamepadProfileDeletion::isUnchangedSince(const GamepadConfigurationProfile& made,
                                              const GamepadConfigurationProfile& now) {
    const GamepadConfigurationProfile before = made.withoutTimestamps();
    // A copy, so that layouts can be dropped from it before the comparison. Dropping one hides no
    // edit of the keypad itself, because `customization` is still compared; a layout that differs
    // from the keypad stays and makes the result false.
    GamepadConfigurationProfile after = now.withoutTimestamps();
    // Showing a setup stores its keypad as the layout for the orientation shown: not a change of the user's.
    if (after.landscapeCustomization && !before.landscapeCustomization &&
        *after.landscapeCustomization == after.customization)
        after.landscapeCustomization.reset();
    if (after.portraitCustomization && !before.portraitCustomization &&
        *after.portraitCustomization == after.customization)
        after.portraitCustomization.reset();
    return before == after;
}

}  // namespace tavelo
