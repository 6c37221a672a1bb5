/*
 * Turns commands, clicks and drags on the setups list into changes of the working copy. Several
 * operations commit the typed name first, so that it lands in the setup it was typed for before
 * another becomes the edited one. A drag starts in beginProfileDrag, which remembers the ids, and
 * finishes in performProfileDrop, which moves them.
 */
#include <algorithm>

#include "editor/GamepadEditorSetups.h"

namespace tavelo {

void GamepadEditorSetups::addNewProfile() {
    Scope scope(m_gate);
    commitProfileNameDraft();
    // Counted, not the highest number in use, and not made unique.
    const QString name = newProfileNamePrefix + QString::number(m_profiles.size() + 1);
    addProfile(GamepadConfigurationProfile::make(
        QUuid::createUuid(), name, GamepadCustomization::makeDefaultKeypad(), std::nullopt, std::nullopt,
        GamepadProfileOutputMode::keyboard, std::nullopt, nowMilliseconds()));
}

void GamepadEditorSetups::addProfileFromTemplate(GamepadControllerTemplate controllerTemplate) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    addProfile(makeTemplateProfile(controllerTemplate, m_clock));
}

GamepadEditorSetups::ProfileIDSet GamepadEditorSetups::contextMenuProfileIDs(
    const GamepadConfigurationProfile& profile) const {
    // With A and B selected, a menu opened on B acts on both, while one opened on C acts on C
    // alone and leaves the selection as it is.
    const ProfileIDSet selection = existingSelectedProfileIDs(m_selectedProfileIDs);
    return selection.contains(profile.id) ? selection : ProfileIDSet{profile.id};
}

GamepadEditorSetups::ProfileIDSet GamepadEditorSetups::effectiveSelectedProfileIDs() const {
    return normalizedControlSelection(m_selectedProfileIDs, m_selectedProfileID, m_profiles);
}

// Taken by value because the caller's setup may sit in m_profiles, whose entries can be replaced
// while a selection is committed.
void GamepadEditorSetups::beginRenamingProfile(GamepadConfigurationProfile profile) {
    Scope scope(m_gate);
    if (profile.id == m_selectedProfileID) {
        m_selectedProfileIDs.clear();
        m_isSelectedProfileExpanded = true;
        changed();
    } else {
        selectProfile(std::move(profile), true, {});
    }
    m_hooks.focusNameFieldLater();
}

void GamepadEditorSetups::renameSelectedProfile() {
    const ProfileIDSet ids = effectiveSelectedProfileIDs();
    // Two or more selected setups give no single name to edit. With none selected, the edited
    // setup is the one renamed.
    if (ids.size() != 1)
        return;
    if (const GamepadConfigurationProfile* profile = this->profile(*ids.begin()))
        beginRenamingProfile(*profile);
}

void GamepadEditorSetups::makeSelectedProfileDefault() {
    Scope scope(m_gate);
    commitProfileNameDraft();
    m_defaultProfileID = m_selectedProfileID;
    changed();
    commitProfiles();
}

void GamepadEditorSetups::handleProfileClick(GamepadConfigurationProfile profile, bool expand,
                                             bool toggleModifierHeld) {
    if (toggleModifierHeld)
        toggleProfileSelection(profile.id);
    else
        selectProfile(std::move(profile), expand, {});
}

void GamepadEditorSetups::toggleProfileDetails(GamepadConfigurationProfile profile) {
    Scope scope(m_gate);
    if (profile.id != m_selectedProfileID) {
        selectProfile(std::move(profile), true, {});
        // selectProfile has just expanded this setup; going on would collapse it again.
        return;
    }
    setSelectedProfileExpanded(!m_isSelectedProfileExpanded);
    m_selection.clear();
}

std::vector<QUuid> GamepadEditorSetups::beginProfileDrag(GamepadConfigurationProfile profile) {
    Scope scope(m_gate);
    commitProfileNameDraft();
    // A setup outside the multi-selection is selected and dragged alone; one inside it brings the
    // whole multi-selection, in list order.
    std::vector<QUuid> ids = dragProfileIDs(std::move(profile));
    setDraggingProfileIDs(ids);
    return ids;
}

bool GamepadEditorSetups::performProfileDrop(const std::optional<QUuid>& target) {
    Scope scope(m_gate);
    if (m_draggingProfileIDs.empty())
        return false;
    // The ids go in by reference, so the drag ends only after the move. Without a target the
    // setups go to the end of the list.
    moveProfiles(m_draggingProfileIDs, target);
    endProfileDrag();
    return true;
}

QByteArray GamepadEditorSetups::profileDragPayload(const std::vector<QUuid>& ids) {
    QByteArrayList texts;
    texts.reserve(qsizetype(ids.size()));
    for (const QUuid& id : ids)
        texts.append(id.toString(QUuid::WithoutBraces).toUpper().toUtf8());
    return texts.join('\n');
}

}  // namespace tavelo
