#include "editor/GamepadEditorWritePath.h"

#include "designer/GamepadControlLayoutAccess.h"
#include "model/GamepadCustomizationEquality.h"
#include "model/style/StyleIdentifierSlug.h"

namespace tavelo {

// One element-level step. Replaying it goes through the write path, which puts back the step's setup and
// orientation first and hands back the state it replaced.
class GamepadEditorWritePath::ElementUndoStep final : public GamepadEditorUndoStep {
public:
    ElementUndoStep(GamepadEditorWritePath& writePath, GamepadEditorUndoSnapshot snapshot)
        : m_writePath(writePath), m_snapshot(std::move(snapshot)) {}

    bool exchange() override {
        std::optional<GamepadEditorUndoSnapshot> replaced = m_writePath.restoreUndoSnapshot(m_snapshot);
        if (!replaced)
            return false;
        m_snapshot = std::move(*replaced);
        return true;
    }

    GamepadEditorSnapshotCost cost() const override {
        GamepadEditorSnapshotCost cost;
        cost.structureBytes = qint64(sizeof(*this));
        cost.add(m_snapshot.customization);
        return cost;
    }

    // The write path removes its steps when it goes, so the reference never dangles.
    const void* owner() const override { return &m_writePath; }

private:
    GamepadEditorWritePath& m_writePath;
    GamepadEditorUndoSnapshot m_snapshot;
};

// One setup-level step (a deletion of setups). It always applies: it brings back the whole setups state.
class GamepadEditorWritePath::ProfileUndoStep final : public GamepadEditorUndoStep {
public:
    ProfileUndoStep(GamepadEditorWritePath& writePath, GamepadEditorProfileUndoSnapshot snapshot)
        : m_writePath(writePath), m_snapshot(std::move(snapshot)) {}

    bool exchange() override {
        m_snapshot = m_writePath.restoreProfileUndoSnapshot(m_snapshot);
        return true;
    }

    GamepadEditorSnapshotCost cost() const override {
        GamepadEditorSnapshotCost cost;
        cost.structureBytes = qint64(sizeof(*this));
        cost.add(m_snapshot.profiles);
        cost.add(m_snapshot.editorSnapshot.customization);
        return cost;
    }

    const void* owner() const override { return &m_writePath; }

private:
    GamepadEditorWritePath& m_writePath;
    GamepadEditorProfileUndoSnapshot m_snapshot;
};

GamepadEditorWritePath::GamepadEditorWritePath(Dependencies dependencies)
    : m_host(*dependencies.host)
    , m_profileStore(*dependencies.profileStore)
    , m_gate(*dependencies.gate)
    , m_selection(*dependencies.selection)
    , m_setups(*dependencies.setups)
    , m_undoStack(dependencies.undoStack) {}

GamepadEditorWritePath::~GamepadEditorWritePath() {
    if (m_undoStack)
        m_undoStack->removeSteps(this);
}

void GamepadEditorWritePath::applyCustomizationChange(
    const GamepadCustomization& document, const std::optional<GamepadControlIdentity>& selectedControl,
    const std::optional<GamepadControlIdentitySet>& selectedControls,
    const std::optional<QString>& actionName) {
    Scope scope(m_gate);
    const GamepadCustomization next = document.normalized();
    const GamepadControlSelection selection =
        selectionAfterChange(m_selection.selection(), next, selectedControl, selectedControls);
    std::optional<GamepadCustomization> normalizedCurrent;
    const GamepadCustomization& current = normalizedCustomization(normalizedCurrent);
    // Only the time stamp differs when a fresh document (a reset to the default) meets the host's stamped
    // one: that changes nothing, so it records nothing and leaves the redo steps alone.
    if (equalsApartFromTimestamp(current, next) && selection == m_selection.selection())
        return;
    if (actionName && !m_continuousEditWrote)
        pushUndoSnapshot(*actionName, makeUndoSnapshot(current));
    m_continuousEditWrote = m_continuousEdit;
    m_host.setCustomization(next);
    m_selection.set(selection);
    m_setups.syncSelectedProfileCustomization(next);
}

// ---- Element-level undo ----------------------------------------------------------------------------------

GamepadEditorUndoSnapshot GamepadEditorWritePath::makeUndoSnapshot() const {
    std::optional<GamepadCustomization> normalizedCurrent;
    return makeUndoSnapshot(normalizedCustomization(normalizedCurrent));
}

const GamepadCustomization& GamepadEditorWritePath::normalizedCustomization(
    std::optional<GamepadCustomization>& storage) const {
    if (m_host.holdsNormalizedCustomization())
        return customization();
    return storage.emplace(customization().normalized());
}

GamepadEditorUndoSnapshot GamepadEditorWritePath::makeUndoSnapshot(
    const GamepadCustomization& normalizedDocument) const {
    const GamepadControlSelection& selection = m_selection.selection();
    return GamepadEditorUndoSnapshot{normalizedDocument,
                                     selection.primary,
                                     selection.members,
                                     selection.isActive,
                                     m_setups.selectedProfileID(),
                                     m_setups.selectedProfileOrientation()};
}

void GamepadEditorWritePath::registerUndoSnapshot(const QString& actionName) {
    pushUndoSnapshot(actionName, makeUndoSnapshot());
}

void GamepadEditorWritePath::gestureDidBegin() {
    m_host.gestureDidBegin();
}

void GamepadEditorWritePath::gestureDidEnd() {
    // The host first: it sends the phone the last step before anyone waits for the disk.
    m_host.gestureDidEnd();
    m_profileStore.flushSubmittedSaves();
}

void GamepadEditorWritePath::beginContinuousEdit() {
    m_continuousEdit = true;
    m_continuousEditWrote = false;
}

void GamepadEditorWritePath::endContinuousEdit() {
    if (!m_continuousEdit)
        return;
    const bool wrote = m_continuousEditWrote;
    m_continuousEdit = false;
    m_continuousEditWrote = false;
    if (wrote)
        gestureDidEnd();
}

void GamepadEditorWritePath::pushUndoSnapshot(const QString& actionName, GamepadEditorUndoSnapshot snapshot) {
    if (m_undoStack)
        m_undoStack->push(actionName, std::make_unique<ElementUndoStep>(*this, std::move(snapshot)));
}

std::optional<GamepadEditorUndoSnapshot> GamepadEditorWritePath::restoreUndoSnapshot(
    const GamepadEditorUndoSnapshot& snapshot) {
    Scope scope(m_gate);
    // The step's document belongs to one setup in one orientation. Written anywhere else it would replace
    // another layout, so the step goes when its setup has gone, and brings both back first otherwise.
    const GamepadConfigurationProfile* owner = m_setups.profile(snapshot.profileID);
    if (!owner)
        return std::nullopt;
    GamepadEditorUndoSnapshot replaced = makeUndoSnapshot();
    if (snapshot.profileID != m_setups.selectedProfileID() ||
        snapshot.orientation != m_setups.selectedProfileOrientation()) {
        // The reverse step is that layout as it now stands, so a redo returns to it too.
        replaced.customization = owner->customizationForOrientation(snapshot.orientation);
        replaced.profileID = snapshot.profileID;
        replaced.orientation = snapshot.orientation;
        m_setups.returnToLayout(snapshot.profileID, snapshot.orientation);
    }
    applyCustomizationChange(snapshot.customization, snapshot.selectedControlID, snapshot.selectedControlIDs,
                             std::nullopt);
    GamepadControlSelection selection = m_selection.selection();
    selection.isActive = snapshot.isControlSelectionActive && !selection.members.empty();
    m_selection.set(selection);
    return replaced;
}

// ---- Setup-level undo ------------------------------------------------------------------------------------

GamepadEditorProfileUndoSnapshot GamepadEditorWritePath::makeProfileUndoSnapshot() const {
    GamepadEditorProfileUndoSnapshot snapshot = m_setups.makeUndoState();
    snapshot.editorSnapshot = makeUndoSnapshot();
    return snapshot;
}

void GamepadEditorWritePath::registerProfileDeletionUndo(const QString& actionName,
                                                         const GamepadProfileDeletion::Record& deletion) {
    if (m_host.registerProfileDeletionUndo(actionName, deletion))
        return;
    if (m_undoStack)
        m_undoStack->push(actionName, std::make_unique<ProfileUndoStep>(*this, makeProfileUndoSnapshot()));
}

GamepadEditorProfileUndoSnapshot GamepadEditorWritePath::restoreProfileUndoSnapshot(
    const GamepadEditorProfileUndoSnapshot& snapshot) {
    Scope scope(m_gate);
    GamepadEditorProfileUndoSnapshot replaced = makeProfileUndoSnapshot();
    // The setups with their active one first, so the document is never written into another setup.
    m_setups.restoreUndoState(snapshot);
    // Written straight to the binding: the document returns with its setups, not as an element step.
    const GamepadEditorUndoSnapshot& element = snapshot.editorSnapshot;
    m_host.setCustomization(element.customization.normalized());
    m_selection.set(
        GamepadControlSelection{element.selectedControlID, element.selectedControlIDs,
                                element.isControlSelectionActive && !element.selectedControlIDs.empty()});
    return replaced;
}

// ---- Edits the editor names itself -----------------------------------------------------------------------

void GamepadEditorWritePath::setStyleID(const GamepadControlIdentity& identity, const QString& text) {
    const QString slug = styleIdentifierSlug(text);
    const std::optional<QString> styleID = slug.isEmpty() ? std::nullopt : std::optional<QString>(slug);
    GamepadCustomization document = customization();
    changeControlLayout(document, identity,
                        [&](GamepadButtonCustomization& layout) { layout.styleID = styleID; });
    applyCustomizationChange(document);
}

void GamepadEditorWritePath::resetCurrentSetup() {
    Scope scope(m_gate);
    GamepadCustomization document = GamepadCustomization::defaultValue();
    GamepadEditorDeviceFrame frame = GamepadEditorDeviceFrame::defaultFrame();
    frame.orientation = m_setups.selectedProfileOrientation();
    document.deviceCanvas.frameID = frame.id();
    applyCustomizationChange(document, std::nullopt, std::nullopt, QStringLiteral("Reset Keypad"));
    const GamepadControlIdentity jump = GamepadControlIdentity::builtin(GameButton::jump);
    m_selection.set(GamepadControlSelection{jump, {jump}, true});
    m_host.reset(customization());
}

}  // namespace tavelo
