#include "editor/GamepadEditorSetups.h"

#include <algorithm>
#include <utility>

#include "editor/GamepadEditorDesignerPort.h"
#include "model/GamepadCustomizationEquality.h"

namespace tavelo {

namespace {

const QString kUntitled = QStringLiteral("Untitled");

// Whether the setup holds the normalised document as its main document and as its layout for the
// orientation, time stamps apart: what a host that takes the document into its active setup leaves.
bool holdsDocument(const GamepadConfigurationProfile& profile, const GamepadCustomization& document,
                   GamepadEditorDeviceOrientation orientation) {
    const std::optional<GamepadCustomization>& variant =
        orientation == GamepadEditorDeviceOrientation::landscape ? profile.landscapeCustomization
                                                                 : profile.portraitCustomization;
    return variant && *variant == profile.customization &&
           equalsApartFromTimestamp(profile.customization, document);
}

}  // namespace

GamepadEditorSetups::GamepadEditorSetups(Dependencies dependencies, Hooks hooks, const HostSetups& setups)
    : m_host(*dependencies.host)
    , m_profileStore(*dependencies.profileStore)
    , m_clock(*dependencies.clock)
    , m_gate(*dependencies.gate)
    , m_selection(*dependencies.selection)
    , m_hooks(std::move(hooks))
    , m_hostSetups(setups) {
    const auto state = GamepadProfileListRules::resolvedState(
        setups.profiles ? setups.profiles->toVector() : ProfileList{}, setups.selectedProfileID,
        setups.defaultProfileID, boundDocument().normalized(), m_clock);
    m_profiles = state.profiles;
    m_selectedProfileID = state.activeProfileID;
    m_defaultProfileID = state.defaultProfileID;
    const GamepadConfigurationProfile* selected = selectedProfile();
    m_selectedProfileOrientation = selected ? currentDeviceFrame(selected->customization).orientation
                                            : GamepadEditorDeviceOrientation::landscape;
    m_selectedProfileNameDraft = selected ? selected->name : QStringLiteral("Current Setup");
}

GamepadConfigurationProfile* GamepadEditorSetups::findProfile(const QUuid& id) {
    const auto found = std::find_if(m_profiles.begin(), m_profiles.end(),
                                    [&id](const GamepadConfigurationProfile& p) { return p.id == id; });
    return found == m_profiles.end() ? nullptr : &*found;
}

const GamepadConfigurationProfile* GamepadEditorSetups::profile(const QUuid& id) const {
    return const_cast<GamepadEditorSetups*>(this)->findProfile(id);
}

const GamepadConfigurationProfile* GamepadEditorSetups::selectedProfile() const {
    return profile(m_selectedProfileID);
}

void GamepadEditorSetups::setDraggingProfileIDs(std::vector<QUuid> ids) {
    if (ids == m_draggingProfileIDs)
        return;
    m_draggingProfileIDs = std::move(ids);
    changed();
}

void GamepadEditorSetups::setSelectedProfileExpanded(bool expanded) {
    if (std::exchange(m_isSelectedProfileExpanded, expanded) != expanded)
        changed();
}

void GamepadEditorSetups::setSelectedProfileNameDraft(const QString& draft) {
    if (draft == m_selectedProfileNameDraft)
        return;
    m_selectedProfileNameDraft = draft;
    changed();
}

void GamepadEditorSetups::setProfileNameFieldFocused(bool focused) {
    Scope scope(m_gate);
    if (std::exchange(m_isProfileNameFieldFocused, focused) == focused)
        return;
    changed();
    if (!focused)
        commitProfileNameDraft();
}

// ---- Commit ----------------------------------------------------------------------------------------------

void GamepadEditorSetups::commitProfiles() {
    Scope scope(m_gate);
    // The host holds the setups as last committed, normalised: only those changed since are normalised.
    const auto state = GamepadProfileListRules::resolvedState(
        m_profiles, m_hostSetups.profiles.value_or(GamepadProfileList()), m_selectedProfileID,
        m_defaultProfileID, boundDocument().normalized(), m_clock);
    m_profiles = state.profiles;
    m_selectedProfileID = state.activeProfileID;
    m_defaultProfileID = state.defaultProfileID;
    m_selectedProfileIDs = existingSelectedProfileIDs(m_selectedProfileIDs);
    storeAndPublishProfiles();
}

void GamepadEditorSetups::storeAndPublishProfiles() {
    Scope scope(m_gate);
    refreshProfileNameDraft();
    changed();
    // Written off the main thread where the store has a storage queue; a failure is logged by the store.
    m_profileStore.submitSave(m_profiles, m_selectedProfileID, m_defaultProfileID);
    m_host.profilesChanged(m_profiles, m_selectedProfileID, m_defaultProfileID);
}

void GamepadEditorSetups::refreshProfileNameDraft() {
    // A name being typed stays as typed.
    if (m_isProfileNameFieldFocused)
        return;
    m_selectedProfileNameDraft = selectedProfileName();
}

QString GamepadEditorSetups::selectedProfileName() const {
    const GamepadConfigurationProfile* selected = selectedProfile();
    return selected ? selected->name : kUntitled;
}

void GamepadEditorSetups::syncSelectedProfileCustomization(const GamepadCustomization& normalizedDocument) {
    GamepadConfigurationProfile* stored = findProfile(m_selectedProfileID);
    if (!stored)
        return;
    // The host-held shortcut. Every write of the document comes here, each step of a drag included. A host
    // that keeps the setups itself (the server) has, on taking the document, already put it into its active
    // setup and stored the setups; committing the list again would store and publish the same setups a
    // second time at every step. So when the host's copy of this setup holds exactly this document as its
    // main layout and as its layout for the edited orientation, that copy is taken as it stands (its time
    // stamp included) and nothing is committed. Any other host, or a copy that differs, goes the ordinary
    // way below: the document is copied into the setup and the setups are committed.
    if (const GamepadConfigurationProfile* held = m_host.heldProfile(stored->id);
        held && holdsDocument(*held, normalizedDocument, m_selectedProfileOrientation)) {
        if (*held != *stored) {
            *stored = *held;
            refreshProfileNameDraft();
            changed();
        }
        return;
    }
    GamepadConfigurationProfile copy = *stored;
    copy.setCustomizationForOrientation(normalizedDocument, m_selectedProfileOrientation);
    copy = copy.normalized();
    if (copy == *stored)
        return;
    copy.updatedAt = nowMilliseconds();
    *stored = std::move(copy);
    // The working copy was resolved at its last commit and only this setup changed, normalised above, so
    // resolving the whole list again would change nothing.
    storeAndPublishProfiles();
}

// ---- Setup operations ------------------------------------------------------------------------------------

void GamepadEditorSetups::switchToProfile(const GamepadConfigurationProfile& profile) {
    // The setup already holds the document it is about to show for the orientation, as the write below
    // would leave it, so the one commit carries it.
    if (GamepadConfigurationProfile* listed = findProfile(profile.id)) {
        GamepadConfigurationProfile copy = *listed;
        copy.setCustomizationForOrientation(
            profile.customizationForOrientation(m_selectedProfileOrientation).normalized(),
            m_selectedProfileOrientation);
        copy = copy.normalized();
        if (copy != *listed) {
            copy.updatedAt = nowMilliseconds();
            *listed = std::move(copy);
        }
    }
    // The setups are committed with the new active setup before its document is written: written first, the
    // document would land in the setup still active, and a crash between the two writes would leave that
    // setup holding this one's keypad.
    commitProfiles();
    m_hooks.loadCustomization(profile.customizationForOrientation(m_selectedProfileOrientation));
}

void GamepadEditorSetups::selectProfile(const GamepadConfigurationProfile& profile, bool expand,
                                        const ProfileIDSet& selection) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    const GamepadConfigurationProfile* listed = findProfile(profile.id);
    const GamepadConfigurationProfile chosen = listed ? *listed : profile;
    const bool wasSelected = m_selectedProfileID == chosen.id;
    m_selectedProfileID = chosen.id;
    m_selectedProfileIDs = existingSelectedProfileIDs(selection);
    m_selectedProfileNameDraft = chosen.name;
    if (expand)
        m_isSelectedProfileExpanded = true;
    else if (!wasSelected)
        m_isSelectedProfileExpanded = false;
    changed();
    m_selection.clear();
    switchToProfile(chosen);
}

void GamepadEditorSetups::addProfile(const GamepadConfigurationProfile& profile) {
    Scope scope(m_gate);
    m_profiles.push_back(profile);
    m_selectedProfileID = profile.id;
    m_selectedProfileIDs.clear();
    m_selectedProfileNameDraft = profile.name;
    m_isSelectedProfileExpanded = true;
    changed();
    m_selection.clear();
    switchToProfile(profile);
}

GamepadConfigurationProfile GamepadEditorSetups::duplicateProfile(
    const GamepadConfigurationProfile& profile) const {
    GamepadConfigurationProfile copy = profile.normalized();
    // Unsaved canvas state of the edited setup goes into its copy.
    if (profile.id == m_selectedProfileID)
        copy.setCustomizationForOrientation(boundDocument().normalized(), m_selectedProfileOrientation);
    copy = copy.normalized();
    copy.id = QUuid::createUuid();
    copy.name = copy.name + QStringLiteral(" Copy");
    copy.updatedAt = nowMilliseconds();
    return copy;
}

void GamepadEditorSetups::duplicateProfiles(const ProfileIDSet& ids) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    std::vector<GamepadConfigurationProfile> copies;
    for (const GamepadConfigurationProfile& profile : m_profiles) {
        if (ids.contains(profile.id))
            copies.push_back(duplicateProfile(profile));
    }
    if (copies.empty())
        return;
    ProfileIDSet copyIDs;
    for (const GamepadConfigurationProfile& copy : copies)
        copyIDs.insert(copy.id);
    m_profiles.insert(m_profiles.end(), copies.begin(), copies.end());
    const GamepadConfigurationProfile& first = copies.front();
    m_selectedProfileID = first.id;
    m_selectedProfileIDs = copyIDs;
    m_selectedProfileNameDraft = first.name;
    m_isSelectedProfileExpanded = true;
    changed();
    m_selection.clear();
    switchToProfile(first);
}

bool GamepadEditorSetups::canDeleteProfiles(const ProfileIDSet& ids) const {
    return std::any_of(m_profiles.begin(), m_profiles.end(),
                       [&ids](const GamepadConfigurationProfile& p) { return ids.contains(p.id); });
}

void GamepadEditorSetups::deleteProfiles(const ProfileIDSet& ids) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    if (!canDeleteProfiles(ids))
        return;
    const auto isTarget = [&ids](const GamepadConfigurationProfile& p) { return ids.contains(p.id); };
    const auto count = std::count_if(m_profiles.begin(), m_profiles.end(), isTarget);
    const auto editedBefore =
        std::find_if(m_profiles.begin(), m_profiles.end(),
                     [this](const GamepadConfigurationProfile& p) { return p.id == m_selectedProfileID; });
    const bool editedIsTarget = editedBefore != m_profiles.end() && ids.contains(editedBefore->id);
    const std::size_t editedIndex = std::size_t(editedBefore - m_profiles.begin());
    const bool defaultIsTarget = ids.contains(m_defaultProfileID);
    // Recorded before anything changes, so undoing brings back the setups, selection and default.
    m_hooks.registerUndoStep(count == 1 ? QStringLiteral("Delete Setup") : QStringLiteral("Delete Setups"));
    std::erase_if(m_profiles, isTarget);
    m_selectedProfileIDs = existingSelectedProfileIDs(m_selectedProfileIDs);
    std::optional<GamepadConfigurationProfile> edited;
    if (m_profiles.empty()) {
        // The list is never left empty: a fresh setup takes the place of the deleted ones.
        const GamepadConfigurationProfile fresh = GamepadConfigurationProfile::make(
            QUuid::createUuid(), newProfileNamePrefix + QStringLiteral("1"),
            GamepadCustomization::makeDefaultKeypad(), std::nullopt, std::nullopt,
            GamepadProfileOutputMode::keyboard, std::nullopt, nowMilliseconds());
        m_profiles.push_back(fresh);
        m_selectedProfileID = fresh.id;
        m_defaultProfileID = fresh.id;
        m_selectedProfileIDs.clear();
        m_selectedProfileNameDraft = fresh.name;
        m_isSelectedProfileExpanded = true;
        changed();
        m_selection.clear();
        edited = fresh;
    } else if (editedIsTarget) {
        // The setup that now stands where the edited one stood, else the last one.
        const GamepadConfigurationProfile next = m_profiles.at(std::min(editedIndex, m_profiles.size() - 1));
        m_selectedProfileID = next.id;
        m_selectedProfileNameDraft = next.name;
        m_isSelectedProfileExpanded = true;
        if (defaultIsTarget)
            m_defaultProfileID = next.id;
        changed();
        m_selection.clear();
        edited = next;
    } else if (defaultIsTarget) {
        m_defaultProfileID = m_selectedProfileID;
        changed();
    } else {
        changed();
    }
    if (edited)
        switchToProfile(*edited);
    else
        commitProfiles();
}

void GamepadEditorSetups::moveProfiles(const std::vector<QUuid>& ids, const std::optional<QUuid>& target) {
    Scope scope(m_gate);
    const ProfileIDSet moving(ids.begin(), ids.end());
    if (moving.empty() || (target && moving.contains(*target)))
        return;
    std::vector<QUuid> before;
    std::vector<GamepadConfigurationProfile> moved;
    std::vector<GamepadConfigurationProfile> staying;
    for (const GamepadConfigurationProfile& profile : m_profiles) {
        before.push_back(profile.id);
        (moving.contains(profile.id) ? moved : staying).push_back(profile);
    }
    if (moved.empty())
        return;
    auto at = staying.end();
    if (target) {
        at = std::find_if(staying.begin(), staying.end(),
                          [&target](const GamepadConfigurationProfile& p) { return p.id == *target; });
    }
    staying.insert(at, moved.begin(), moved.end());
    std::vector<QUuid> after;
    for (const GamepadConfigurationProfile& profile : staying)
        after.push_back(profile.id);
    if (after == before)
        return;
    m_profiles = std::move(staying);
    ProfileIDSet selection = m_selectedProfileIDs;
    selection.insert(moving.begin(), moving.end());
    m_selectedProfileIDs = existingSelectedProfileIDs(selection);
    changed();
    commitProfiles();
}

void GamepadEditorSetups::toggleProfileSelection(const QUuid& id) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    if (!findProfile(id))
        return;
    ProfileIDSet selection = existingSelectedProfileIDs(m_selectedProfileIDs);
    if (!selection.erase(id))
        selection.insert(id);
    m_selectedProfileIDs = std::move(selection);
    changed();
}

GamepadEditorSetups::ProfileIDSet GamepadEditorSetups::existingSelectedProfileIDs(
    const ProfileIDSet& ids) const {
    ProfileIDSet existing;
    for (const GamepadConfigurationProfile& profile : m_profiles) {
        if (ids.contains(profile.id))
            existing.insert(profile.id);
    }
    return existing;
}

std::vector<QUuid> GamepadEditorSetups::dragProfileIDs(const GamepadConfigurationProfile& profile) {
    Scope scope(m_gate);
    if (m_selectedProfileIDs.contains(profile.id)) {
        std::vector<QUuid> ids;
        for (const GamepadConfigurationProfile& listed : m_profiles) {
            if (m_selectedProfileIDs.contains(listed.id))
                ids.push_back(listed.id);
        }
        return ids;
    }
    selectProfile(profile, false, {});
    return {profile.id};
}

void GamepadEditorSetups::commitProfileNameDraft() {
    Scope scope(m_gate);
    GamepadConfigurationProfile* selected = findProfile(m_selectedProfileID);
    if (!selected) {
        setSelectedProfileNameDraft(kUntitled);
        return;
    }
    QString name = m_selectedProfileNameDraft.trimmed();
    if (name.isEmpty())
        name = kUntitled;
    setSelectedProfileNameDraft(name);
    if (selected->name == name)
        return;
    selected->name = name;
    selected->updatedAt = nowMilliseconds();
    commitProfiles();
}

void GamepadEditorSetups::switchProfileOrientation(GamepadEditorDeviceOrientation orientation,
                                                   const GamepadEditorDeviceFrame& frame) {
    Scope scope(m_gate);
    GamepadConfigurationProfile* selected = findProfile(m_selectedProfileID);
    if (!selected) {
        m_selectedProfileOrientation = orientation;
        changed();
        GamepadCustomization document = boundDocument();
        document.deviceCanvas.frameID = frame.id();
        m_hooks.loadCustomization(document);
        return;
    }
    GamepadConfigurationProfile copy = *selected;
    copy.setCustomizationForOrientation(boundDocument().normalized(), m_selectedProfileOrientation);
    GamepadCustomization document = copy.hasCustomizationForOrientation(orientation)
                                        ? copy.customizationForOrientation(orientation)
                                        : boundDocument().normalized();
    document.deviceCanvas.frameID = frame.id();
    copy.setCustomizationForOrientation(document, orientation);
    *selected = copy.normalized();
    m_selectedProfileOrientation = orientation;
    changed();
    m_hooks.loadCustomization(document);
    commitProfiles();
}

bool GamepadEditorSetups::followOrientation(GamepadEditorDeviceOrientation orientation) {
    if (std::exchange(m_selectedProfileOrientation, orientation) == orientation)
        return false;
    changed();
    return true;
}

// ---- The host and undo -----------------------------------------------------------------------------------

GamepadEditorSetups::Adoption GamepadEditorSetups::adoptHostSetups() {
    Scope scope(m_gate);
    const HostSetups& external = m_hostSetups;
    if (!external.profiles || !external.selectedProfileID || !external.defaultProfileID)
        return Adoption::unchanged;
    // The host usually publishes exactly what the editor committed; the working copy is normalised
    // already, so an equal list needs no second normalisation to tell that nothing changed.
    if (*external.profiles == m_profiles && *external.selectedProfileID == m_selectedProfileID &&
        *external.defaultProfileID == m_defaultProfileID) {
        return Adoption::unchanged;
    }
    const auto state = GamepadProfileListRules::resolvedState(
        external.profiles->toVector(), external.selectedProfileID, external.defaultProfileID,
        boundDocument().normalized(), m_clock);
    if (m_profiles == state.profiles && m_selectedProfileID == state.activeProfileID &&
        m_defaultProfileID == state.defaultProfileID) {
        return Adoption::unchanged;
    }
    const bool sameSelection = m_selectedProfileID == state.activeProfileID;
    m_profiles = state.profiles;
    m_selectedProfileID = state.activeProfileID;
    m_defaultProfileID = state.defaultProfileID;
    if (sameSelection) {
        m_selectedProfileIDs = existingSelectedProfileIDs(m_selectedProfileIDs);
    } else {
        m_selectedProfileIDs.clear();
        m_isSelectedProfileExpanded = true;
    }
    // A name being typed for the same setup stays as typed.
    if (!sameSelection || !m_isProfileNameFieldFocused)
        m_selectedProfileNameDraft = selectedProfileName();
    changed();
    return sameSelection ? Adoption::sameSetupEdited : Adoption::otherSetupEdited;
}

GamepadEditorProfileUndoSnapshot GamepadEditorSetups::makeUndoState() const {
    GamepadEditorProfileUndoSnapshot state;
    state.profiles = m_profiles;
    state.selectedProfileID = m_selectedProfileID;
    state.selectedProfileIDs = m_selectedProfileIDs;
    state.defaultProfileID = m_defaultProfileID;
    state.selectedProfileOrientation = m_selectedProfileOrientation;
    state.isSelectedProfileExpanded = m_isSelectedProfileExpanded;
    state.selectedProfileNameDraft = m_selectedProfileNameDraft;
    return state;
}

void GamepadEditorSetups::restoreUndoState(const GamepadEditorProfileUndoSnapshot& snapshot) {
    Scope scope(m_gate);
    m_profiles = snapshot.profiles;
    m_selectedProfileID = snapshot.selectedProfileID;
    m_selectedProfileIDs = existingSelectedProfileIDs(snapshot.selectedProfileIDs);
    m_defaultProfileID = snapshot.defaultProfileID;
    m_selectedProfileOrientation = snapshot.selectedProfileOrientation;
    m_isSelectedProfileExpanded = snapshot.isSelectedProfileExpanded;
    m_selectedProfileNameDraft = snapshot.selectedProfileNameDraft;
    changed();
    commitProfiles();
}

void GamepadEditorSetups::returnToLayout(const QUuid& profileID, GamepadEditorDeviceOrientation orientation) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    m_selectedProfileID = profileID;
    m_selectedProfileOrientation = orientation;
    m_selectedProfileIDs.clear();
    m_isSelectedProfileExpanded = true;
    m_selectedProfileNameDraft = findProfile(profileID)->name;
    commitProfiles();
}

std::set<QUuid> normalizedControlSelection(const std::set<QUuid>& selection, const QUuid& selectedProfileID,
                                           const std::vector<QUuid>& existingIDs) {
    std::set<QUuid> result;
    for (const QUuid& id : existingIDs) {
        if (selection.contains(id))
            result.insert(id);
    }
    if (!result.empty())
        return result;
    if (std::find(existingIDs.begin(), existingIDs.end(), selectedProfileID) != existingIDs.end())
        return {selectedProfileID};
    if (existingIDs.empty())
        return {};
    return {existingIDs.front()};
}

bool GamepadEditorSetups::changeSelectedProfile(
    const std::function<void(GamepadConfigurationProfile&)>& change) {
    GamepadConfigurationProfile* selected = findProfile(m_selectedProfileID);
    if (!selected)
        return false;
    change(*selected);
    return true;
}

}  // namespace tavelo
