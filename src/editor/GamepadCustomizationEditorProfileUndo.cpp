/*
 * Records setup deletions as undo steps that hold the whole setups state, and swaps that state
 * back in on replay. A registration is offered to the host first, and a ProfileUndoStep goes on
 * the editor's own stack only if the host declines it. Each replay restores the held snapshot and
 * keeps the state it replaced, so one step object serves undo and redo in turn.
 */
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

// One setup-level step of this editor (a deletion of setups). It always applies: it brings back the whole
// setups state.
class GamepadCustomizationEditor::ProfileUndoStep final : public GamepadEditorUndoStep {
public:
    ProfileUndoStep(GamepadCustomizationEditor& editor, GamepadEditorProfileUndoSnapshot snapshot)
        : m_editor(&editor), m_snapshot(std::move(snapshot)) {}

    bool exchange() override {
        if (!m_editor)
            return false;
        // The argument is m_snapshot itself, read by reference during the restore; it is
        // overwritten only once the restore has returned.
        m_snapshot = m_editor->restoreProfileUndoSnapshot(m_snapshot);
        return true;
    }

    GamepadEditorSnapshotCost cost() const override {
        GamepadEditorSnapshotCost cost;
        cost.structureBytes = qint64(sizeof(*this));
        cost.add(m_snapshot.profiles);
        cost.add(m_snapshot.editorSnapshot.customization);
        return cost;
    }

    const void* owner() const override { return m_editor.data(); }

private:
    // Turns null when the editor is destroyed, so a step that outlives it fails in exchange
    // instead of reaching a dead object.
    QPointer<GamepadCustomizationEditor> m_editor;
    GamepadEditorProfileUndoSnapshot m_snapshot;
};

GamepadEditorProfileUndoSnapshot GamepadCustomizationEditor::makeProfileUndoSnapshot() const {
    return GamepadEditorProfileUndoSnapshot{m_profiles,
                                            m_selectedProfileID,
                                            m_selectedProfileIDs,
                                            m_defaultProfileID,
                                            m_selectedProfileOrientation,
                                            m_isSelectedProfileExpanded,
                                            m_selectedProfileNameDraft,
                                            makeUndoSnapshot()};
}

void GamepadCustomizationEditor::registerProfileUndoSnapshot(const QString& actionName) {
    if (m_host->registerProfileUndoSnapshot(actionName))
        return;
    if (m_undoStack)
        m_undoStack->push(actionName, std::make_unique<ProfileUndoStep>(*this, makeProfileUndoSnapshot()));
}

GamepadEditorProfileUndoSnapshot GamepadCustomizationEditor::restoreProfileUndoSnapshot(
    const GamepadEditorProfileUndoSnapshot& snapshot) {
    Operation operation(*this);
    // Taken before the first assignment, since it reads the very members that are replaced below.
    GamepadEditorProfileUndoSnapshot replaced = makeProfileUndoSnapshot();
    m_profiles = snapshot.profiles;
    m_selectedProfileID = snapshot.selectedProfileID;
    // Filtered against m_profiles, so the list has to be in place before this line.
    m_selectedProfileIDs = existingSelectedProfileIDs(snapshot.selectedProfileIDs);
    m_defaultProfileID = snapshot.defaultProfileID;
    m_selectedProfileOrientation = snapshot.selectedProfileOrientation;
    m_isSelectedProfileExpanded = snapshot.isSelectedProfileExpanded;
    m_selectedProfileNameDraft = snapshot.selectedProfileNameDraft;
    setupsDidChange();
    // The setups with their active one first, so the document is never written into another setup.
    commitProfiles();
    // Written straight to the binding: the document returns with its setups, not as an element step.
    const GamepadEditorUndoSnapshot& element = snapshot.editorSnapshot;
    writeCustomization(element.customization.normalized());
    // A selection without members comes back inactive, whatever flag the step holds.
    setSelection(
        GamepadControlSelection{element.selectedControlID, element.selectedControlIDs,
                                element.isControlSelectionActive && !element.selectedControlIDs.empty()});
    return replaced;
}

}  // namespace tavelo
