/*
 * Keeps the shared control selection consistent with a document. Each entry point builds the list
 * of selectable identities from the document and drops members that are not in it. It then settles
 * the primary: a still valid choice first, then the first remaining member in list order, then the
 * fallback. A selection without members is never active, though it still names a primary.
 */
#include "editor/GamepadControlSelection.h"

#include <algorithm>

namespace tavelo {

namespace {

const GamepadControlIdentity kJump = GamepadControlIdentity::builtin(GameButton::jump);

bool contains(const std::vector<GamepadControlIdentity>& list, const GamepadControlIdentity& identity) {
    return std::find(list.begin(), list.end(), identity) != list.end();
}

// Filters against the selectable list, so a built-in button also drops out once every built-in
// button is hidden.
GamepadControlIdentitySet existingMembers(const GamepadControlIdentitySet& members,
                                          const std::vector<GamepadControlIdentity>& identities) {
    GamepadControlIdentitySet result;
    for (const GamepadControlIdentity& identity : members) {
        if (contains(identities, identity))
            result.insert(identity);
    }
    return result;
}

std::optional<GamepadControlIdentity> fallbackIn(const std::vector<GamepadControlIdentity>& identities) {
    if (contains(identities, kJump))
        return kJump;
    if (identities.empty())
        return std::nullopt;
    return identities.front();
}

// The first listed identity the members hold, else the fallback, else built-in `jump`.
GamepadControlIdentity firstMemberOrFallback(const GamepadControlIdentitySet& members,
                                             const std::vector<GamepadControlIdentity>& identities) {
    // Walks the list rather than the set, so the choice follows document order and not the set's
    // own sorting.
    for (const GamepadControlIdentity& identity : identities) {
        if (members.contains(identity))
            return identity;
    }
    // With nothing selectable, jump still fills the primary, since that field cannot be empty. It
    // is not added to the members.
    return fallbackIn(identities).value_or(kJump);
}

}  // namespace

bool hasVisibleBuiltInControls(const GamepadCustomization& document) {
    const auto& buttons = GamepadCustomization::builtInButtons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [&document](GameButton button) { return !document.layout(button).isHidden; });
}

std::vector<GamepadControlIdentity> controlIdentities(const GamepadCustomization& document) {
    std::vector<GamepadControlIdentity> identities;
    identities.reserve(GamepadCustomization::builtInButtons().size() + document.customButtons.size());
    // One visible built-in button is enough to list the hidden ones too. When the last one is
    // hidden, the whole group leaves the list and fallbacks move to the first custom control.
    if (hasVisibleBuiltInControls(document)) {
        for (GameButton button : GamepadCustomization::builtInButtons())
            identities.push_back(GamepadControlIdentity::builtin(button));
    }
    for (const GamepadCustomButton& control : document.customButtons)
        identities.push_back(GamepadControlIdentity::custom(control.id));
    return identities;
}

std::optional<GamepadControlIdentity> fallbackControlIdentity(const GamepadCustomization& document) {
    return fallbackIn(controlIdentities(document));
}

GamepadControlIdentity preferredControlSelection(const GamepadControlIdentity& identity,
                                                 const GamepadCustomization& document) {
    const std::vector<GamepadControlIdentity> identities = controlIdentities(document);
    if (contains(identities, identity))
        return identity;
    return fallbackIn(identities).value_or(kJump);
}

GamepadControlSelection reconciledControlSelection(const GamepadControlSelection& current,
                                                   const GamepadCustomization& document) {
    const std::vector<GamepadControlIdentity> identities = controlIdentities(document);
    GamepadControlSelection result;
    result.members = existingMembers(current.members, identities);
    // The primary must be a member to stay, even if its control still exists. With members A and B
    // and primary A, deleting A leaves B as both the only member and the primary.
    result.primary = result.members.contains(current.primary)
                         ? current.primary
                         : firstMemberOrFallback(result.members, identities);
    result.isActive = current.isActive && !result.members.empty();
    return result;
}

GamepadControlSelection selectionAfterChange(
    const GamepadControlSelection& current, const GamepadCustomization& document,
    const std::optional<GamepadControlIdentity>& requestedPrimary,
    const std::optional<GamepadControlIdentitySet>& requestedMembers) {
    const std::vector<GamepadControlIdentity> identities = controlIdentities(document);
    // A requested control that is gone maps onto the fallback; with nothing selectable at all there is no
    // primary to add, so a document without controls never has a selected member.
    std::optional<GamepadControlIdentity> primary;
    if (requestedPrimary)
        primary = contains(identities, *requestedPrimary) ? *requestedPrimary : fallbackIn(identities);
    // Taken from the arguments, not from the outcome: a request whose controls are gone still
    // counts as given, and the member test at the end decides whether the selection becomes
    // active.
    const bool selectionGiven = requestedPrimary || requestedMembers;

    GamepadControlSelection result;
    if (requestedMembers) {
        result.members = existingMembers(*requestedMembers, identities);
        // A requested primary joins even when the requested members left it out: members {B, C}
        // with primary A give {A, B, C}.
        if (primary)
            result.members.insert(*primary);
    } else if (primary) {
        result.members = {*primary};
    } else {
        // Also reached when a primary was requested but nothing is selectable; the list is then
        // empty, so no member survives.
        result.members = existingMembers(current.members, identities);
    }

    if (primary && result.members.contains(*primary)) {
        result.primary = *primary;
    } else if (result.members.contains(current.primary)) {
        // Without a requested primary, the current one stays if it is in the new members. With
        // current primary A and requested members {B, C}, it is not, so the first of B and C in
        // list order takes over.
        result.primary = current.primary;
    } else {
        result.primary = firstMemberOrFallback(result.members, identities);
    }
    // An empty requested set thus clears the selection and deactivates it, while an edit that
    // requests nothing keeps the current active state.
    result.isActive = (selectionGiven || current.isActive) && !result.members.empty();
    return result;
}

}  // namespace tavelo
