/*
 * Compares the current setups with the stored ones and collects a text for each difference. One
 * pass over the current list finds additions, renames and edits, a second over the stored list
 * finds deletions, and then the active and default identifiers are compared. Order is looked at
 * last, since it counts only when no other text was added.
 */
#include "profiles/GamepadProfileListChanges.h"

#include <algorithm>

namespace tavelo {

namespace {

QString quoted(const QString& name) {
    return QStringLiteral("“") + name + QStringLiteral("”");
}

// A template so that one search serves the stored setups and the shared list alike. The pointer
// refers to the setup inside the list, so it is usable only while the list keeps that setup; null
// means no match.
template <class List>
const GamepadConfigurationProfile* withID(const List& profiles, const QUuid& id) {
    const auto found =
        std::find_if(profiles.begin(), profiles.end(),
                     [&id](const GamepadConfigurationProfile& profile) { return profile.id == id; });
    return found == profiles.end() ? nullptr : &*found;
}

// Everything but the name and the time stamp.
bool sameContent(GamepadConfigurationProfile stored, const GamepadConfigurationProfile& current) {
    stored.name = current.name;
    stored.updatedAt = current.updatedAt;
    return stored == current;
}

}  // namespace

QStringList GamepadProfileListChanges::describe(const GamepadStoredProfileRecord::StoredState& stored,
                                                const GamepadProfileList& current,
                                                const QUuid& activeProfileID, const QUuid& defaultProfileID) {
    QStringList changes;
    for (const GamepadConfigurationProfile& setup : current) {
        const GamepadConfigurationProfile* before = withID(stored.profiles, setup.id);
        if (!before) {
            changes.append(quoted(setup.name) + QStringLiteral(" added"));
            continue;
        }
        // Independent of the next check, so a setup both renamed and changed gets two texts, the
        // second under its new name.
        if (before->name != setup.name)
            changes.append(quoted(before->name) + QStringLiteral(" renamed to ") + quoted(setup.name));
        if (!sameContent(*before, setup))
            changes.append(quoted(setup.name) + QStringLiteral(" edited"));
    }
    for (const GamepadConfigurationProfile& setup : stored.profiles) {
        if (!withID(current, setup.id))
            changes.append(quoted(setup.name) + QStringLiteral(" deleted"));
    }
    // An identifier that no current setup has adds no text, as there is no name to show.
    if (const GamepadConfigurationProfile* active = withID(current, activeProfileID);
        active && stored.activeProfileID != activeProfileID)
        changes.append(QStringLiteral("switched to ") + quoted(active->name));
    if (const GamepadConfigurationProfile* fallback = withID(current, defaultProfileID);
        fallback && stored.defaultProfileID != defaultProfileID)
        changes.append(quoted(fallback->name) + QStringLiteral(" made the default"));
    if (changes.isEmpty() &&
        !std::equal(current.begin(), current.end(), stored.profiles.begin(), stored.profiles.end(),
                    [](const auto& a, const auto& b) { return a.id == b.id; }))
        changes.append(QStringLiteral("setups reordered"));
    return changes;
}

}  // namespace tavelo
