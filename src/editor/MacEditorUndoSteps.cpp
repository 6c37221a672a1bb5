#include "editor/MacEditorUndoSteps.h"

#include <QPointer>
#include <set>

namespace tavelo {

namespace {

// What binding tables hold in memory: a few hundred bytes per button and setup.
qint64 bindingTablesBytes(std::size_t tables) {
    constexpr qint64 bytesPerTable = 18 * 256;
    return bytesPerTable * qint64(tables);
}

// A step the server undoes and redoes under the action's name, for the editor that recorded it.
class ServerUndoStep : public GamepadEditorUndoStep {
public:
    const void* owner() const override { return m_target; }

protected:
    ServerUndoStep(MacControllerServer& server, QString actionName, const void* target)
        : m_server(&server), m_actionName(std::move(actionName)), m_target(target) {}

    QPointer<MacControllerServer> m_server;
    QString m_actionName;

private:
    const void* m_target;
};

class ServerSnapshotStep final : public ServerUndoStep {
public:
    ServerSnapshotStep(MacControllerServer& server, QString actionName, const void* target,
                       MacControllerServer::EditorUndoSnapshot snapshot)
        : ServerUndoStep(server, std::move(actionName), target), m_snapshot(std::move(snapshot)) {}

    bool exchange() override {
        if (!m_server)
            return false;
        MacControllerServer::EditorUndoSnapshot current = m_server->makeEditorUndoSnapshot();
        m_server->restoreEditorUndoSnapshot(m_snapshot, m_actionName);
        m_snapshot = std::move(current);
        return true;
    }

    GamepadEditorSnapshotCost cost() const override {
        GamepadEditorSnapshotCost cost;
        cost.structureBytes = qint64(sizeof(*this));
        cost.add(m_snapshot.gamepadCustomization);
        cost.add(m_snapshot.gamepadProfiles);
        cost.structureBytes += bindingTablesBytes(2 + m_snapshot.profileKeyBindings.size() +
                                                  m_snapshot.profileOutputBindings.size());
        return cost;
    }

private:
    MacControllerServer::EditorUndoSnapshot m_snapshot;
};

// A deletion of setups: its record while the setups are out, or the setups' identifiers while they are back.
class SetupDeletionStep final : public ServerUndoStep {
public:
    SetupDeletionStep(MacControllerServer& server, QString actionName, const void* target,
                      MacSetupDeletion deletion)
        : ServerUndoStep(server, std::move(actionName), target), m_deletion(std::move(deletion)) {}

    bool exchange() override {
        if (!m_server)
            return false;
        if (m_deleted) {
            m_server->restoreDeletedGamepadProfiles(m_deletion, m_actionName);
            m_ids.clear();
            for (const std::shared_ptr<const GamepadConfigurationProfile>& profile :
                 m_deletion.setups.deleted)
                m_ids.insert(profile->id);
            m_deletion = {};
        } else {
            // The setups as they stand now go, and come back as they stood at this redo.
            m_deletion = m_server->deleteGamepadProfiles(m_ids, m_actionName);
        }
        m_deleted = !m_deleted;
        return true;
    }

    GamepadEditorSnapshotCost cost() const override {
        GamepadEditorSnapshotCost cost;
        cost.structureBytes =
            qint64(sizeof(*this)) +
            qint64(sizeof(QUuid)) * qint64(m_ids.size() + m_deletion.setups.orderBefore.size());
        for (const std::shared_ptr<const GamepadConfigurationProfile>& profile : m_deletion.setups.deleted)
            cost.add(*profile);
        cost.structureBytes += bindingTablesBytes(m_deletion.profileKeyBindings.size() +
                                                  m_deletion.profileOutputBindings.size());
        return cost;
    }

private:
    // Recorded before the deletion: the setups are out until the first undo.
    bool m_deleted = true;
    MacSetupDeletion m_deletion;
    std::set<QUuid> m_ids;
};

// The state with every time stamp a store puts on the document and the setups cleared: two states equal
// this way differ only in when they were last stored.
MacControllerServer::EditorUndoSnapshot withoutTimestamps(MacControllerServer::EditorUndoSnapshot state) {
    state.gamepadCustomization.updatedAt = 0;
    for (GamepadProfileList::size_type i = 0; i < state.gamepadProfiles.size(); ++i)
        state.gamepadProfiles.replace(i, state.gamepadProfiles[i].withoutTimestamps());
    return state;
}

}  // namespace

void registerSetupDeletionUndo(MacControllerServer& server, GamepadEditorUndoStack& undoStack,
                               const QString& actionName, const void* undoTarget, MacSetupDeletion deletion) {
    undoStack.push(actionName,
                   std::make_unique<SetupDeletionStep>(server, actionName, undoTarget, std::move(deletion)));
}

void performSnapshotGuardedEdit(MacControllerServer& server, GamepadEditorUndoStack* undoStack,
                                const QString& actionName, const void* undoTarget,
                                const std::function<void()>& serverCall) {
    MacControllerServer::EditorUndoSnapshot before = server.makeEditorUndoSnapshot();
    serverCall();
    if (!undoStack)
        return;
    // Storing what was already there changes nothing but time stamps: no step, and the redo steps stay.
    const MacControllerServer::EditorUndoSnapshot after = server.makeEditorUndoSnapshot();
    if (after == before || withoutTimestamps(after) == withoutTimestamps(before))
        return;
    undoStack->push(actionName,
                    std::make_unique<ServerSnapshotStep>(server, actionName, undoTarget, std::move(before)));
}

}  // namespace tavelo
