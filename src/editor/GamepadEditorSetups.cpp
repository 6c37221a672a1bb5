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
    const auto state = GamepadProfileListRules::resolvedList(
        setups.profiles.value_or(ProfileList()), ProfileList(), setups.selectedProfileID,
        setups.defaultProfileID, boundDocument().normalized(), m_clock);
    m_profiles = state.profiles;
    m_selectedProfileID = state.activeProfileID;
    m_defaultProfileID = state.defaultProfileID;
    const GamepadConfigurationProfile* selected = selectedProfile();
    m_selectedProfileOrientation = selected ? currentDeviceFrame(selected->customization).orientation
                                            : GamepadEditorDeviceOrientation::landscape;
    m_selectedProfileNameDraft = selected ? selected->name : QStringLiteral("Current Setup");
}

bool GamepadEditorSetups::changeProfile(const QUuid& id,
                                        const std::function<void(GamepadConfigurationProfile&)>& change) {
    const std::optional<std::size_t> index = m_profiles.indexOf(id);
    if (!index)
        return false;
    GamepadConfigurationProfile copy = m_profiles[*index];
    change(copy);
    m_profiles.replace(*index, std::move(copy));
    return true;
}

const GamepadConfigurationProfile* GamepadEditorSetups::profile(const QUuid& id) const {
    const std::optional<std::size_t> index = m_profiles.indexOf(id);
    return index ? &m_profiles[*index] : nullptr;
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
    const auto state = GamepadProfileListRules::resolvedList(
        m_profiles, m_hostSetups.profiles.value_or(ProfileList()), m_selectedProfileID, m_defaultProfileID,
        boundDocument().normalized(), m_clock);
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
    const std::optional<std::size_t> index = m_profiles.indexOf(m_selectedProfileID);
    if (!index)
        return;
    const GamepadConfigurationProfile& stored = m_profiles[*index];
    // The host-held shortcut. Every write of the document comes here, each step of a drag included. A host
    // that keeps the setups itself (the server) has, on taking the document, already put it into its active
    // setup and stored the setups; committing the list again would store and publish the same setups a
    // second time at every step. So when the host's copy of this setup holds exactly this document as its
    // main layout and as its layout for the edited orientation, that copy is taken as it stands (its time
    // stamp included) and nothing is committed. Any other host, or a copy that differs, goes the ordinary
    // way below: the document is copied into the setup and the setups are committed.
    if (std::shared_ptr<const GamepadConfigurationProfile> held = m_host.heldProfile(stored.id);
        held && holdsDocument(*held, normalizedDocument, m_selectedProfileOrientation)) {
        if (held == m_profiles.shared(*index))
            return;
        const bool same = *held == stored;
        // Shared even when equal, so the host's next published list is this one without a look inside.
        m_profiles.replaceShared(*index, std::move(held));
        if (!same) {
            refreshProfileNameDraft();
            changed();
        }
        return;
    }
    GamepadConfigurationProfile copy = stored;
    copy.setCustomizationForOrientation(normalizedDocument, m_selectedProfileOrientation);
    copy = copy.normalized();
    if (copy == stored)
        return;
    copy.updatedAt = nowMilliseconds();
    m_profiles.replace(*index, std::move(copy));
    // The working copy was resolved at its last commit and only this setup changed, normalised above, so
    // resolving the whole list again would change nothing.
    storeAndPublishProfiles();
}

// ---- Setup operations ------------------------------------------------------------------------------------

void GamepadEditorSetups::switchToProfile(const GamepadConfigurationProfile& profile) {
    // The setup already holds the document it is about to show for the orientation, as the write below
    // would leave it, so the one commit carries it.
    if (const std::optional<std::size_t> index = m_profiles.indexOf(profile.id)) {
        GamepadConfigurationProfile copy = m_profiles[*index];
        copy.setCustomizationForOrientation(
            profile.customizationForOrientation(m_selectedProfileOrientation).normalized(),
            m_selectedProfileOrientation);
        copy = copy.normalized();
        if (copy != m_profiles[*index]) {
            copy.updatedAt = nowMilliseconds();
            m_profiles.replace(*index, std::move(copy));
        }
    }
    // The setups are committed with the new active setup before its document is written: written first, the
    // document would land in the setup still active, and a crash between the two writes would leave that
    // setup holding this one's keypad.
    commitProfiles();
    m_hooks.loadCustomization(profile.customizationForOrientation(m_selectedProfileOrientation));
}

void GamepadEditorSetups::selectProfile(GamepadConfigurationProfile profile, bool expand,
                                        const ProfileIDSet& selection) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    if (const GamepadConfigurationProfile* listed = this->profile(profile.id))
        profile = *listed;
    const bool wasSelected = m_selectedProfileID == profile.id;
    m_selectedProfileID = profile.id;
    m_selectedProfileIDs = existingSelectedProfileIDs(selection);
    m_selectedProfileNameDraft = profile.name;
    if (expand)
        m_isSelectedProfileExpanded = true;
    else if (!wasSelected)
        m_isSelectedProfileExpanded = false;
    changed();
    m_selection.clear();
    switchToProfile(profile);
}

void GamepadEditorSetups::addProfile(GamepadConfigurationProfile profile) {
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
    for (const GamepadConfigurationProfile& copy : copies)
        m_profiles.push_back(copy);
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
    // Looked up by identifier: the action buttons ask at every change of the setups, a drag's every step.
    return std::any_of(ids.begin(), ids.end(),
                       [this](const QUuid& id) { return m_profiles.indexOf(id).has_value(); });
}

void GamepadEditorSetups::deleteProfiles(const ProfileIDSet& ids) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    auto deletion =
        GamepadProfileDeletion::remove({m_profiles, m_selectedProfileID, m_defaultProfileID}, ids, m_clock);
    if (!deletion)
        return;
    auto& [next, record] = *deletion;
    // Recorded before anything changes: a host keeps what it holds of the deleted setups from now.
    m_hooks.registerUndoStep(
        record.deleted.size() == 1 ? QStringLiteral("Delete Setup") : QStringLiteral("Delete Setups"),
        record);
    const bool editedChanged = next.activeProfileID != m_selectedProfileID;
    m_profiles = std::move(next.profiles);
    m_selectedProfileID = next.activeProfileID;
    m_defaultProfileID = next.defaultProfileID;
    m_selectedProfileIDs = existingSelectedProfileIDs(m_selectedProfileIDs);
    if (!editedChanged) {
        changed();
        commitProfiles();
        return;
    }
    // Another setup is edited now: the one that stands where the edited one stood, or the one that took
    // the place of a list left empty.
    const GamepadConfigurationProfile edited = *selectedProfile();
    m_selectedProfileNameDraft = edited.name;
    m_isSelectedProfileExpanded = true;
    changed();
    m_selection.clear();
    switchToProfile(edited);
}

void GamepadEditorSetups::moveProfiles(const std::vector<QUuid>& ids, const std::optional<QUuid>& target) {
    Scope scope(m_gate);
    const ProfileIDSet moving(ids.begin(), ids.end());
    if (moving.empty() || (target && moving.contains(*target)))
        return;
    // The new order as positions in the present list.
    std::vector<std::size_t> moved;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < m_profiles.size(); ++i)
        (moving.contains(m_profiles[i].id) ? moved : order).push_back(i);
    if (moved.empty())
        return;
    auto at = order.end();
    if (target) {
        at = std::find_if(order.begin(), order.end(),
                          [&](std::size_t i) { return m_profiles[i].id == *target; });
    }
    order.insert(at, moved.begin(), moved.end());
    if (std::is_sorted(order.begin(), order.end()))
        return;
    ProfileList reordered;
    for (const std::size_t i : order)
        reordered.appendShared(m_profiles, i);
    m_profiles = std::move(reordered);
    ProfileIDSet selection = m_selectedProfileIDs;
    selection.insert(moving.begin(), moving.end());
    m_selectedProfileIDs = existingSelectedProfileIDs(selection);
    changed();
    commitProfiles();
}

void GamepadEditorSetups::toggleProfileSelection(const QUuid& id) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    if (!profile(id))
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

std::vector<QUuid> GamepadEditorSetups::dragProfileIDs(GamepadConfigurationProfile profile) {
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
    const GamepadConfigurationProfile* selected = selectedProfile();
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
    changeProfile(m_selectedProfileID, [&](GamepadConfigurationProfile& profile) {
        profile.name = name;
        profile.updatedAt = nowMilliseconds();
    });
    commitProfiles();
}

void GamepadEditorSetups::switchProfileOrientation(GamepadEditorDeviceOrientation orientation,
                                                   const GamepadEditorDeviceFrame& frame) {
    Scope scope(m_gate);
    const std::optional<std::size_t> index = m_profiles.indexOf(m_selectedProfileID);
    if (!index) {
        m_selectedProfileOrientation = orientation;
        changed();
        GamepadCustomization document = boundDocument();
        document.deviceCanvas.frameID = frame.id();
        m_hooks.loadCustomization(document);
        return;
    }
    GamepadConfigurationProfile copy = m_profiles[*index];
    copy.setCustomizationForOrientation(boundDocument().normalized(), m_selectedProfileOrientation);
    GamepadCustomization document = copy.hasCustomizationForOrientation(orientation)
                                        ? copy.customizationForOrientation(orientation)
                                        : boundDocument().normalized();
    document.deviceCanvas.frameID = frame.id();
    copy.setCustomizationForOrientation(document, orientation);
    m_profiles.replace(*index, copy.normalized());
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
    const auto state = GamepadProfileListRules::resolvedList(
        *external.profiles, m_profiles, external.selectedProfileID, external.defaultProfileID,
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
    m_selectedProfileNameDraft = profile(profileID)->name;
    commitProfiles();
}

std::set<QUuid> normalizedControlSelection(const std::set<QUuid>& selection, const QUuid& selectedProfileID,
                                           const GamepadProfileList& profiles) {
    std::set<QUuid> result;
    for (const QUuid& id : selection) {
        if (profiles.indexOf(id))
            result.insert(id);
    }
    if (!result.empty())
        return result;
    if (profiles.indexOf(selectedProfileID))
        return {selectedProfileID};
    if (profiles.empty())
        return {};
    return {profiles.front().id};
}

bool GamepadEditorSetups::changeSelectedProfile(
    const std::function<void(GamepadConfigurationProfile&)>& change) {
    return changeProfile(m_selectedProfileID, change);
}

}  // namespace tavelo
