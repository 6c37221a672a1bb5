/*
 * Carries out the actions on the list of setups: adding, renaming, choosing the default, clicking
 * and dragging. Actions that move to another setup go through addProfile or selectProfile, which
 * load its document and commit. A drag starts in beginProfileDrag, which records the moved ids,
 * and finishes in performProfileDrop, which passes them to moveProfiles and then ends the drag.
 */
#include <QMetaObject>
#include <algorithm>

#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

void GamepadCustomizationEditor::addNewProfile() {
    Operation operation(*this);
    // Has to run before addProfile moves the selection and replaces the draft, or a typed name
    // would be lost.
    commitProfileNameDraft();
    // Counted, not the highest number in use, and not made unique.
    const QString name = newProfileNamePrefix + QString::number(m_profiles.size() + 1);
    addProfile(GamepadConfigurationProfile::make(
        QUuid::createUuid(), name, GamepadCustomization::makeDefaultKeypad(), std::nullopt, std::nullopt,
        GamepadProfileOutputMode::keyboard, std::nullopt, nowMilliseconds()));
}

void GamepadCustomizationEditor::addProfileFromTemplate(GamepadControllerTemplate controllerTemplate) {
    Operation operation(*this);
    commitProfileNameDraft();
    addProfile(makeTemplateProfile(controllerTemplate, *m_clock));
}

// The multi-selection counts only if the given setup is part of it: with A and B selected, A
// yields both, while C yields C alone.
GamepadCustomizationEditor::ProfileIDSet GamepadCustomizationEditor::contextMenuProfileIDs(
    const GamepadConfigurationProfile& profile) const {
    const ProfileIDSet selection = existingSelectedProfileIDs(m_selectedProfileIDs);
    return selection.contains(profile.id) ? selection : ProfileIDSet{profile.id};
}

// Without a listed multi-selection this falls back to the edited setup, then to the first one, so
// the result is empty only for an empty list.
GamepadCustomizationEditor::ProfileIDSet GamepadCustomizationEditor::effectiveSelectedProfileIDs() const {
    std::vector<QUuid> ids;
    ids.reserve(m_profiles.size());
    for (const GamepadConfigurationProfile& profile : m_profiles)
        ids.push_back(profile.id);
    return normalizedControlSelection(m_selectedProfileIDs, m_selectedProfileID, ids);
}

void GamepadCustomizationEditor::beginRenamingProfile(const GamepadConfigurationProfile& profile) {
    Operation operation(*this);
    if (profile.id == m_selectedProfileID) {
        // This setup's document is already loaded, so nothing needs to be switched or committed.
        m_selectedProfileIDs.clear();
        m_isSelectedProfileExpanded = true;
        setupsDidChange();
    } else {
        selectProfile(profile, true, {});
    }
    // Queued, so the focus request goes out from the event loop after this call and its operation
    // have finished.
    QMetaObject::invokeMethod(this, &GamepadCustomizationEditor::focusProfileNameField, Qt::QueuedConnection);
}

void GamepadCustomizationEditor::renameSelectedProfile() {
    const ProfileIDSet ids = effectiveSelectedProfileIDs();
    if (ids.size() != 1)
        return;
    // A copy is handed over because selecting a setup can commit, which replaces m_profiles and
    // would leave a reference into it dangling.
    if (const GamepadConfigurationProfile* profile = findProfile(*ids.begin()))
        beginRenamingProfile(GamepadConfigurationProfile(*profile));
}

void GamepadCustomizationEditor::makeSelectedProfileDefault() {
    Operation operation(*this);
    commitProfileNameDraft();
    m_defaultProfileID = m_selectedProfileID;
    setupsDidChange();
    commitProfiles();
}

void GamepadCustomizationEditor::handleProfileClick(const GamepadConfigurationProfile& profile, bool expand,
                                                    bool toggleModifierHeld) {
    if (toggleModifierHeld)
        toggleProfileSelection(profile.id);
    else
        selectProfile(profile, expand, {});
}

void GamepadCustomizationEditor::toggleProfileDetails(const GamepadConfigurationProfile& profile) {
    Operation operation(*this);
    if (profile.id != m_selectedProfileID) {
        selectProfile(profile, true, {});
        return;
    }
    setSelectedProfileExpanded(!m_isSelectedProfileExpanded);
    clearControlSelection();
}

std::vector<QUuid> GamepadCustomizationEditor::beginProfileDrag(const GamepadConfigurationProfile& profile) {
    Operation operation(*this);
    commitProfileNameDraft();
    // May switch the edited setup, when the dragged one lies outside the multi-selection.
    std::vector<QUuid> ids = dragProfileIDs(profile);
    setDraggingProfileIDs(ids);
    return ids;
}

// Returns true for any drag in progress, even if the drop leaves the order as it was.
bool GamepadCustomizationEditor::performProfileDrop(const std::optional<QUuid>& target) {
    Operation operation(*this);
    if (m_draggingProfileIDs.empty())
        return false;
    moveProfiles(m_draggingProfileIDs, target);
    endProfileDrag();
    return true;
}

QByteArray GamepadCustomizationEditor::profileDragPayload(const std::vector<QUuid>& ids) {
    QByteArrayList texts;
    texts.reserve(qsizetype(ids.size()));
    for (const QUuid& id : ids)
        texts.append(id.toString(QUuid::WithoutBraces).toUpper().toUtf8());
    return texts.join('\n');
}

}  // namespace tavelo
