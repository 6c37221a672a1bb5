#include "editor/MacEditorUndoSteps.h"

#include <QPointer>

namespace tavelo {

namespace {

class ServerSnapshotStep final : public GamepadEditorUndoStep {
public:
    ServerSnapshotStep(MacControllerServer& server, QString actionName, const void* target,
                       MacControllerServer::EditorUndoSnapshot snapshot)
        : m_server(&server)
        , m_actionName(std::move(actionName))
        , m_target(target)
        , m_snapshot(std::move(snapshot)) {}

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
        // Binding tables: a few hundred bytes per button and setup.
        constexpr qint64 bytesPerTable = 18 * 256;
        cost.structureBytes += bytesPerTable * qint64(2 + m_snapshot.profileKeyBindings.size() +
                                                      m_snapshot.profileOutputBindings.size());
        return cost;
    }

    const void* owner() const override { return m_target; }

private:
    QPointer<MacControllerServer> m_server;
    QString m_actionName;
    const void* m_target;
    MacControllerServer::EditorUndoSnapshot m_snapshot;
};

// The state with every time stamp a store puts on the document and the setups cleared: two states equal
// this way differ only in when they were last stored.
MacControllerServer::EditorUndoSnapshot withoutTimestamps(MacControllerServer::EditorUndoSnapshot state) {
    state.gamepadCustomization.updatedAt = 0;
    for (GamepadProfileList::size_type i = 0; i < state.gamepadProfiles.size(); ++i) {
        GamepadConfigurationProfile profile = state.gamepadProfiles[i];
        profile.updatedAt = 0;
        profile.customization.updatedAt = 0;
        for (std::optional<GamepadCustomization>* layout :
             {&profile.landscapeCustomization, &profile.portraitCustomization}) {
            if (*layout)
                (*layout)->updatedAt = 0;
        }
        state.gamepadProfiles.replace(i, std::move(profile));
    }
    return state;
}

}  // namespace

void registerEditorUndoSnapshot(MacControllerServer& server, GamepadEditorUndoStack& undoStack,
                                const QString& actionName, const void* undoTarget,
                                MacControllerServer::EditorUndoSnapshot before) {
    undoStack.push(actionName,
                   std::make_unique<ServerSnapshotStep>(server, actionName, undoTarget, std::move(before)));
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
    registerEditorUndoSnapshot(server, *undoStack, actionName, undoTarget, std::move(before));
}

}  // namespace tavelo
