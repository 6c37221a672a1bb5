/*
 * Links the setups editor and the controller server in both directions: server signals become
 * calls on the attached editor, and the editor's writes become server calls. It keeps no copy of
 * the document or the setups, so its getters read what the server holds at that moment. Signals
 * reach an editor only between attach and detach.
 */
#include "editor/GamepadEditorServerHost.h"

#include <optional>

#include "editor/MacEditorUndoSteps.h"

namespace tavelo {

GamepadEditorServerHost::GamepadEditorServerHost(MacControllerServer& server,
                                                 GamepadEditorUndoStack* undoStack, QObject* parent)
    : QObject(parent), m_server(server), m_undoStack(undoStack) {}

GamepadCustomizationEditor::HostSetups GamepadEditorServerHost::publishedSetups() const {
    return {m_server.gamepadProfiles(), m_server.activeGamepadProfileID(),
            m_server.defaultGamepadProfileID()};
}

void GamepadEditorServerHost::attach(GamepadCustomizationEditor& editor) {
    // Assigning m_connections below would lose the old handles while their connections stayed
    // live, so a second attach would deliver each signal twice.
    detach();
    m_editor = &editor;
    // Serves three signals and sends the list, the active id and the default id together each
    // time, so the editor never has to combine a new value with two older ones.
    const auto setupsChanged = [this] {
        // The QPointer turns null when the editor is destroyed, and a late signal is then dropped.
        if (m_editor)
            m_editor->setExternalSetups(publishedSetups());
    };
    m_connections = {
        connect(&m_server, &MacControllerServer::gamepadCustomizationChanged, this,
                [this] {
                    if (m_editor)
                        m_editor->hostCustomizationDidChange();
                }),
        connect(&m_server, &MacControllerServer::gamepadProfilesChanged, this, setupsChanged),
        connect(&m_server, &MacControllerServer::activeGamepadProfileIDChanged, this, setupsChanged),
        connect(&m_server, &MacControllerServer::defaultGamepadProfileIDChanged, this, setupsChanged),
        connect(&m_server, &MacControllerServer::clientDeviceInfoChanged, this,
                [this] {
                    if (m_editor)
                        m_editor->setConnectedDeviceInfo(m_server.clientDeviceInfo());
                }),
    };
}

// With nothing attached the list is empty and this changes nothing, which lets attach call it
// every time.
void GamepadEditorServerHost::detach() {
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_editor = nullptr;
}

const GamepadCustomization& GamepadEditorServerHost::customization() const {
    return m_server.gamepadCustomization();
}

// The server holds its document normalised, and the editor's writes come normalised.
void GamepadEditorServerHost::setCustomization(const GamepadCustomization& normalized) {
    m_server.updateNormalizedGamepadCustomization(normalized);
}

void GamepadEditorServerHost::profilesChanged(const GamepadProfileList& profiles,
                                              const QUuid& selectedProfileID, const QUuid& defaultProfileID) {
    m_server.applyGamepadProfileState(profiles, selectedProfileID, defaultProfileID);
}

// The server takes a written document into its active setup and stores the setups as part of that change.
std::shared_ptr<const GamepadConfigurationProfile> GamepadEditorServerHost::heldProfile(
    const QUuid& profileID) const {
    const GamepadProfileList& profiles = m_server.gamepadProfiles();
    const std::optional<std::size_t> index = profiles.indexOf(profileID);
    // Hands out the list's own shared object, not a copy: syncSelectedProfileCustomization
    // compares it by address with its own entry and stops early when they are the same. Null for
    // an unknown id sends that caller on to an ordinary commit.
    return index ? profiles.shared(*index) : nullptr;
}

bool GamepadEditorServerHost::registerProfileDeletionUndo(const QString& actionName,
                                                          const GamepadProfileDeletion::Record& deletion) {
    // Null when no history was given or when it has been destroyed; nothing is recorded then, and
    // the caller gets the same true.
    if (!m_undoStack)
        return true;
    registerSetupDeletionUndo(m_server, *m_undoStack, actionName, m_editor.data(),
                              m_server.recordSetupDeletion(deletion));
    return true;
}

void GamepadEditorServerHost::gestureDidBegin() {
    m_server.beginEditGesture();
}

void GamepadEditorServerHost::gestureDidEnd() {
    m_server.endEditGesture();
}

void GamepadEditorServerHost::reset(const GamepadCustomization& document) {
    // The editor's reset document, not a fixed one: it keeps the orientation being edited.
    m_server.updateGamepadCustomization(document);
}

bool GamepadEditorServerHost::launchProfileTarget(const QUuid& profileID) {
    m_server.launchAttachedApplication(profileID, QStringLiteral("mac"));
    return true;
}

std::optional<QString> GamepadEditorServerHost::defaultLabel(GameButton button) const {
    return m_server.bindingDescription(button);
}

}  // namespace tavelo
