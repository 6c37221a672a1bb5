#pragma once

#include <QObject>
#include <QPointer>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorUndoStack.h"
#include "server/MacControllerServer.h"

namespace tavelo {

// The keypad page's side of the editor: the server's published document, setups and phone flow into the
// editor, and the editor's writes and commits go out through the server's own setup operations. Setup
// deletions are recorded as server steps on the editor's history (MacEditorUndoSteps).
class GamepadEditorServerHost final : public QObject, public GamepadEditorHost {
    Q_OBJECT

public:
    GamepadEditorServerHost(MacControllerServer& server, GamepadEditorUndoStack* undoStack,
                            QObject* parent = nullptr);

    // The server's setups as published, for building the editor.
    GamepadCustomizationEditor::HostSetups publishedSetups() const;
    // Starts passing the server's changes to the editor; the editor must outlive the host's connections
    // (they end with `detach` or the host).
    void attach(GamepadCustomizationEditor& editor);
    void detach();

    const GamepadCustomization& customization() const override;
    bool holdsNormalizedCustomization() const override { return true; }
    void setCustomization(const GamepadCustomization& normalized) override;
    void profilesChanged(const GamepadProfileList& profiles, const QUuid& selectedProfileID,
                         const QUuid& defaultProfileID) override;
    std::shared_ptr<const GamepadConfigurationProfile> heldProfile(const QUuid& profileID) const override;
    bool registerProfileDeletionUndo(const QString& actionName,
                                     const GamepadProfileDeletion::Record& deletion) override;
    void gestureDidBegin() override;
    void gestureDidEnd() override;
    void reset(const GamepadCustomization& document) override;
    bool launchProfileTarget(const QUuid& profileID) override;
    std::optional<QString> defaultLabel(GameButton button) const override;

private:
    MacControllerServer& m_server;
    QPointer<GamepadEditorUndoStack> m_undoStack;
    QPointer<GamepadCustomizationEditor> m_editor;
    std::vector<QMetaObject::Connection> m_connections;
};

}  // namespace tavelo
