/*
 * Keeps the working list of setups and saves it. Operations change m_profiles and the selection
 * members in memory, announce that through setupsDidChange and then commit: commitProfiles
 * resolves the list, and storeAndPublishProfiles hands the result to the store and the host.
 * Moving to another setup goes through switchToProfile, which commits first and loads the document
 * afterwards. Document edits arrive the other way, through syncSelectedProfileCustomization, which
 * saves without resolving the list again.
 */
#include <algorithm>

#include "editor/GamepadCustomizationEditor.h"
#include "model/GamepadCustomizationEquality.h"

namespace tavelo {

namespace {

const QString kUntitled = QStringLiteral("Untitled");

// Whether the setup holds the normalised document as its main document and as its layout for the
// orientation, time stamps apart.
bool holdsDocument(const GamepadConfigurationProfile& profile, const GamepadCustomization& document,
                   GamepadEditorDeviceOrientation orientation) {
    const std::optional<GamepadCustomization>& variant =
        orientation == GamepadEditorDeviceOrientation::landscape ? profile.landscapeCustomization
                                                                 : profile.portraitCustomization;
    // A setup without its own layout for the orientation fails here, even if its main document
    // matches.
    return variant && *variant == profile.customization &&
           equalsApartFromTimestamp(profile.customization, document);
}

}  // namespace

// The pointer leads into m_profiles, so it must be looked up again after an insert, an erase or a
// commit. It is null if no setup has the id.
GamepadConfigurationProfile* GamepadCustomizationEditor::findProfile(const QUuid& id) {
    const auto found = std::find_if(m_profiles.begin(), m_profiles.end(),
                                    [&id](const GamepadConfigurationProfile& p) { return p.id == id; });
    return found == m_profiles.end() ? nullptr : &*found;
}

const GamepadConfigurationProfile* GamepadCustomizationEditor::selectedProfile() const {
    // The cast only reuses the lookup, which changes nothing; the result is const again.
    return const_cast<GamepadCustomizationEditor*>(this)->findProfile(m_selectedProfileID);
}

void GamepadCustomizationEditor::setDraggingProfileIDs(std::vector<QUuid> ids) {
    if (ids == m_draggingProfileIDs)
        return;
    m_draggingProfileIDs = std::move(ids);
    setupsDidChange();
}

void GamepadCustomizationEditor::setSelectedProfileExpanded(bool expanded) {
    // std::exchange returns the old value, so a call that changes nothing stays silent.
    if (std::exchange(m_isSelectedProfileExpanded, expanded) != expanded)
        setupsDidChange();
}

void GamepadCustomizationEditor::setSelectedProfileNameDraft(const QString& draft) {
    if (draft == m_selectedProfileNameDraft)
        return;
    m_selectedProfileNameDraft = draft;
    setupsDidChange();
}

void GamepadCustomizationEditor::setProfileNameFieldFocused(bool focused) {
    Operation operation(*this);
    // The flag is cleared before the commit below, because refreshProfileNameDraft leaves the
    // draft alone while the field has focus.
    if (std::exchange(m_isProfileNameFieldFocused, focused) == focused)
        return;
    setupsDidChange();
    if (!focused)
        commitProfileNameDraft();
}

void GamepadCustomizationEditor::focusProfileNameField() {
    emit profileNameFieldFocusRequested();
}

// ---- Commit ----------------------------------------------------------------------------------------------

void GamepadCustomizationEditor::commitProfiles() {
    Operation operation(*this);
    // The host holds the setups as last committed, normalised: only those changed since are normalised.
    const auto state = GamepadConfigurationProfilePersistence::resolvedState(
        m_profiles, m_externalSetups.profiles.value_or(GamepadProfileList()), m_selectedProfileID,
        m_defaultProfileID, customization().normalized(), *m_clock);
    // The list and both ids are taken from the same result, so they stay consistent with each
    // other.
    m_profiles = state.profiles;
    m_selectedProfileID = state.activeProfileID;
    m_defaultProfileID = state.defaultProfileID;
    // Filtered after the list was replaced, so ids of setups that are gone drop out.
    m_selectedProfileIDs = existingSelectedProfileIDs(m_selectedProfileIDs);
    storeAndPublishProfiles();
}

void GamepadCustomizationEditor::storeAndPublishProfiles() {
    Operation operation(*this);
    // Comes before the notification, so that listeners find the draft in step with the selected
    // setup.
    refreshProfileNameDraft();
    setupsDidChange();
    // Written off the main thread where the store has a storage queue; a failure is logged by the store.
    m_profileStore->submitSave(m_profiles, m_selectedProfileID, m_defaultProfileID);
    m_host->profilesChanged(m_profiles, m_selectedProfileID, m_defaultProfileID);
}

void GamepadCustomizationEditor::refreshProfileNameDraft() {
    // A name being typed stays as typed.
    if (m_isProfileNameFieldFocused)
        return;
    const GamepadConfigurationProfile* selected = selectedProfile();
    m_selectedProfileNameDraft = selected ? selected->name : kUntitled;
}

// Takes the document into the edited setup after an edit and saves only if the setup changed. The
// document must be normalised already, since it is compared with the host's copy as it stands.
void GamepadCustomizationEditor::syncSelectedProfileCustomization(
    const GamepadCustomization& normalizedDocument) {
    GamepadConfigurationProfile* stored = findProfile(m_selectedProfileID);
    if (!stored)
        return;
    // Every drag step comes here. A host that took the document into this setup for this orientation itself,
    // and stored it, holds the setup as it now is: its copy is adopted, and nothing is committed again.
    if (const GamepadConfigurationProfile* held = m_host->heldProfile(stored->id);
        held && holdsDocument(*held, normalizedDocument, m_selectedProfileOrientation)) {
        // The host's copy is adopted whole, its time stamp included, and equal copies cause no
        // notification.
        if (*held != *stored) {
            *stored = *held;
            refreshProfileNameDraft();
            setupsDidChange();
        }
        return;
    }
    // Built on a copy, so that a document which leaves the setup equal causes neither a new time
    // stamp nor a save.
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

void GamepadCustomizationEditor::switchToProfile(const GamepadConfigurationProfile& profile) {
    // The setup already holds the document it is about to show for the orientation, as the write below
    // would leave it, so the one commit carries it.
    if (GamepadConfigurationProfile* listed = findProfile(profile.id)) {
        // The list entry is replaced and stamped only if filling in the layout changed it, so just
        // opening a setup does not make it look edited.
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
    // Reads the argument after the commit has replaced m_profiles, so callers pass a setup that
    // lives outside the list.
    loadProfileCustomization(profile);
}

void GamepadCustomizationEditor::loadProfileCustomization(const GamepadConfigurationProfile& profile) {
    // No action name is given, so loading a setup records no undo step.
    applyCustomizationChange(profile.customizationForOrientation(m_selectedProfileOrientation), std::nullopt,
                             std::nullopt, std::nullopt);
}

void GamepadCustomizationEditor::selectProfile(const GamepadConfigurationProfile& profile, bool expand,
                                               const ProfileIDSet& selection) {
    Operation operation(*this);
    commitProfileNameDraft();
    // Looked up after the name commit, since the caller's object may still carry the old name. The
    // copy below is needed because switchToProfile commits and replaces the list.
    const GamepadConfigurationProfile* listed = findProfile(profile.id);
    const GamepadConfigurationProfile chosen = listed ? *listed : profile;
    const bool wasSelected = m_selectedProfileID == chosen.id;
    m_selectedProfileID = chosen.id;
    m_selectedProfileIDs = existingSelectedProfileIDs(selection);
    m_selectedProfileNameDraft = chosen.name;
    // Selecting the edited setup again without expand keeps its details as they are; only a move
    // to another setup closes them.
    if (expand)
        m_isSelectedProfileExpanded = true;
    else if (!wasSelected)
        m_isSelectedProfileExpanded = false;
    setupsDidChange();
    // The selected controls belong to the document being left, so they are dropped before the next
    // one is loaded.
    clearControlSelection();
    switchToProfile(chosen);
}

// Appends the setup and makes it the edited one. The name draft is overwritten here, so callers
// commit it first. The argument is read again after the append, so it must not be an element of
// m_profiles.
void GamepadCustomizationEditor::addProfile(const GamepadConfigurationProfile& profile) {
    Operation operation(*this);
    m_profiles.push_back(profile);
    m_selectedProfileID = profile.id;
    m_selectedProfileIDs.clear();
    m_selectedProfileNameDraft = profile.name;
    m_isSelectedProfileExpanded = true;
    setupsDidChange();
    clearControlSelection();
    switchToProfile(profile);
}

GamepadConfigurationProfile GamepadCustomizationEditor::duplicateProfile(
    const GamepadConfigurationProfile& profile) const {
    GamepadConfigurationProfile copy = profile.normalized();
    // Unsaved canvas state of the edited setup goes into its copy.
    if (profile.id == m_selectedProfileID)
        copy.setCustomizationForOrientation(customization().normalized(), m_selectedProfileOrientation);
    copy = copy.normalized();
    // A new id keeps the copy apart from its source, as lookups return the first match. The name
    // only gains a suffix: a copy of "Pad" becomes "Pad Copy", and a copy of that "Pad Copy Copy".
    copy.id = QUuid::createUuid();
    copy.name = copy.name + QStringLiteral(" Copy");
    copy.updatedAt = nowMilliseconds();
    return copy;
}

void GamepadCustomizationEditor::duplicateProfiles(const ProfileIDSet& ids) {
    Operation operation(*this);
    commitProfileNameDraft();
    // Collected first and appended after the loop, as inserting into m_profiles while walking it
    // could invalidate the iteration. The copies follow the list order.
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
    // Refers into the local copies, which survive the commit in switchToProfile, unlike the
    // elements of m_profiles.
    const GamepadConfigurationProfile& first = copies.front();
    m_selectedProfileID = first.id;
    // All copies become the multi-selection while the first one is edited; the default setup stays
    // the same.
    m_selectedProfileIDs = copyIDs;
    m_selectedProfileNameDraft = first.name;
    m_isSelectedProfileExpanded = true;
    setupsDidChange();
    clearControlSelection();
    switchToProfile(first);
}

// One listed id is enough, and ids that are not listed are ignored. Deleting the whole list is
// allowed too, because deleteProfiles then puts a fresh setup in.
bool GamepadCustomizationEditor::canDeleteProfiles(const ProfileIDSet& ids) const {
    return std::any_of(m_profiles.begin(), m_profiles.end(),
                       [&ids](const GamepadConfigurationProfile& p) { return ids.contains(p.id); });
}

void GamepadCustomizationEditor::deleteProfiles(const ProfileIDSet& ids) {
    Operation operation(*this);
    // Comes before the undo snapshot, so that undoing the deletion also brings back a name that
    // was just typed.
    commitProfileNameDraft();
    if (!canDeleteProfiles(ids))
        return;
    const auto isTarget = [&ids](const GamepadConfigurationProfile& p) { return ids.contains(p.id); };
    const auto count = std::count_if(m_profiles.begin(), m_profiles.end(), isTarget);
    // The position must be found before the erase, because the edited setup may be among the
    // deleted ones.
    const auto editedBefore =
        std::find_if(m_profiles.begin(), m_profiles.end(),
                     [this](const GamepadConfigurationProfile& p) { return p.id == m_selectedProfileID; });
    const bool editedIsTarget = editedBefore != m_profiles.end() && ids.contains(editedBefore->id);
    // Equals the list size if the edited setup is not listed, but it is read only when
    // editedIsTarget holds, which rules that out.
    const std::size_t editedIndex = std::size_t(editedBefore - m_profiles.begin());
    const bool defaultIsTarget = ids.contains(m_defaultProfileID);
    // Recorded before anything changes, so undoing brings back the setups, selection and default.
    registerProfileUndoSnapshot(count == 1 ? QStringLiteral("Delete Setup")
                                           : QStringLiteral("Delete Setups"));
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
        // The fresh setup is the only one left, so it has to be both the edited and the default
        // one.
        m_selectedProfileID = fresh.id;
        m_defaultProfileID = fresh.id;
        m_selectedProfileIDs.clear();
        m_selectedProfileNameDraft = fresh.name;
        m_isSelectedProfileExpanded = true;
        setupsDidChange();
        clearControlSelection();
        edited = fresh;
    } else if (editedIsTarget) {
        // The setup that now stands where the edited one stood, else the last one.
        const GamepadConfigurationProfile next = m_profiles.at(std::min(editedIndex, m_profiles.size() - 1));
        // With A, B, C and B edited, deleting B leaves A, C, and index 1 is now C. Deleting an
        // edited C instead gives min(2, 1) = 1, which is B.
        m_selectedProfileID = next.id;
        m_selectedProfileNameDraft = next.name;
        m_isSelectedProfileExpanded = true;
        // A default that was not deleted keeps its role, even though the edited setup changes.
        if (defaultIsTarget)
            m_defaultProfileID = next.id;
        setupsDidChange();
        clearControlSelection();
        edited = next;
    } else if (defaultIsTarget) {
        // The edited setup survived the deletion, so it can take over as default and its document
        // stays open.
        m_defaultProfileID = m_selectedProfileID;
        setupsDidChange();
    } else {
        setupsDidChange();
    }
    // A newly edited setup needs its document loaded, which switchToProfile does along with the
    // commit. Otherwise the open document is still the right one and the commit alone is enough.
    if (edited)
        switchToProfile(*edited);
    else
        commitProfiles();
}

// Moves the given setups as one block in front of the target, or to the end if there is none. The
// block keeps the order of the list, not the order of ids.
void GamepadCustomizationEditor::moveProfiles(const std::vector<QUuid>& ids,
                                              const std::optional<QUuid>& target) {
    Operation operation(*this);
    const ProfileIDSet moving(ids.begin(), ids.end());
    // A target inside the moved block gives no position to insert at, as it would not be among the
    // staying setups.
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
        // A target that is not listed yields end(), so the block goes to the end, as it does
        // without a target.
        at = std::find_if(staying.begin(), staying.end(),
                          [&target](const GamepadConfigurationProfile& p) { return p.id == *target; });
    }
    // From A, B, C, D, moving D and B in front of A gives the block B, D and the rest A, C, so the
    // new order is B, D, A, C.
    staying.insert(at, moved.begin(), moved.end());
    std::vector<QUuid> after;
    for (const GamepadConfigurationProfile& profile : staying)
        after.push_back(profile.id);
    // A block dropped where it already stands changes neither the selection nor the store.
    if (after == before)
        return;
    m_profiles = std::move(staying);
    // The moved setups join the multi-selection instead of replacing it.
    ProfileIDSet selection = m_selectedProfileIDs;
    selection.insert(moving.begin(), moving.end());
    m_selectedProfileIDs = existingSelectedProfileIDs(selection);
    setupsDidChange();
    commitProfiles();
}

// Changes the multi-selection only: the edited setup and its document stay, and nothing is saved
// unless the name draft differed.
void GamepadCustomizationEditor::toggleProfileSelection(const QUuid& id) {
    Operation operation(*this);
    commitProfileNameDraft();
    if (!findProfile(id))
        return;
    ProfileIDSet selection = existingSelectedProfileIDs(m_selectedProfileIDs);
    // erase returns the number of ids removed, so zero means the setup was not selected and is
    // added.
    if (!selection.erase(id))
        selection.insert(id);
    m_selectedProfileIDs = std::move(selection);
    setupsDidChange();
}

// Drops ids without a setup in m_profiles, so it has to be called after the list has changed, not
// before.
GamepadCustomizationEditor::ProfileIDSet GamepadCustomizationEditor::existingSelectedProfileIDs(
    const ProfileIDSet& ids) const {
    ProfileIDSet existing;
    for (const GamepadConfigurationProfile& profile : m_profiles) {
        if (ids.contains(profile.id))
            existing.insert(profile.id);
    }
    return existing;
}

// A setup inside the multi-selection drags the whole selection along, in list order. Any other
// setup is selected first, which empties the multi-selection, and is dragged alone.
std::vector<QUuid> GamepadCustomizationEditor::dragProfileIDs(const GamepadConfigurationProfile& profile) {
    Operation operation(*this);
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

// Writes the draft into the setup named by m_selectedProfileID, so operations that change that id
// call this first. It may commit and replace m_profiles, so pointers into the list taken earlier
// must not be used afterwards.
void GamepadCustomizationEditor::commitProfileNameDraft() {
    Operation operation(*this);
    GamepadConfigurationProfile* selected = findProfile(m_selectedProfileID);
    if (!selected) {
        setSelectedProfileNameDraft(kUntitled);
        return;
    }
    QString name = m_selectedProfileNameDraft.trimmed();
    if (name.isEmpty())
        name = kUntitled;
    // The draft is updated even if the name turns out equal, so that blanks around it vanish from
    // the field too.
    setSelectedProfileNameDraft(name);
    if (selected->name == name)
        return;
    selected->name = name;
    selected->updatedAt = nowMilliseconds();
    commitProfiles();
}

void GamepadCustomizationEditor::switchProfileOrientation(GamepadEditorDeviceOrientation orientation,
                                                          const GamepadEditorDeviceFrame& frame) {
    Operation operation(*this);
    GamepadConfigurationProfile* selected = findProfile(m_selectedProfileID);
    if (!selected) {
        m_selectedProfileOrientation = orientation;
        setupsDidChange();
        GamepadCustomization document = customization();
        document.deviceCanvas.frameID = frame.id();
        applyCustomizationChange(document, std::nullopt, std::nullopt, std::nullopt);
        updateCanvasLayoutSize(frame.canvasSize().width(), frame.canvasSize().height());
        return;
    }
    GamepadConfigurationProfile copy = *selected;
    // The open document is filed under the old orientation first, so canvas changes the setup does
    // not hold yet survive the switch.
    copy.setCustomizationForOrientation(customization().normalized(), m_selectedProfileOrientation);
    // An orientation without a layout starts from the document now open; one that has a layout
    // gets it back.
    GamepadCustomization document = copy.hasCustomizationForOrientation(orientation)
                                        ? copy.customizationForOrientation(orientation)
                                        : customization().normalized();
    document.deviceCanvas.frameID = frame.id();
    copy.setCustomizationForOrientation(document, orientation);
    *selected = copy.normalized();
    // Must be set before the document is applied, since the sync files the document under this
    // orientation. Otherwise the new layout would replace the one just left.
    m_selectedProfileOrientation = orientation;
    setupsDidChange();
    applyCustomizationChange(document, std::nullopt, std::nullopt, std::nullopt);
    // The setup was already filled in above, so the sync may find nothing to save; this commit
    // makes sure the switch is stored.
    commitProfiles();
    updateCanvasLayoutSize(frame.canvasSize().width(), frame.canvasSize().height());
}

// With A, B, C listed, a selection of B and an unlisted X gives B. An empty selection gives the
// selected setup if it is listed, and A if not.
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

}  // namespace tavelo
