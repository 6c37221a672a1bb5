/*
 * Leads document edits through applyCustomizationChange, which normalises the document, settles
 * the control selection, records an undo step, writes to the host and updates the edited setup.
 * Replayed steps return through restoreUndoSnapshot, which uses the same path without recording.
 * beginContinuousEdit and endContinuousEdit enclose a run of edits, so that its writes share one
 * undo step and the store is flushed once at the end.
 */
#include <QRectF>

#include "designer/GamepadControlLayoutAccess.h"
#include "editor/GamepadCustomizationEditor.h"
#include "model/GamepadControlPlacement.h"
#include "model/GamepadCustomizationEquality.h"
#include "model/GamepadResolvedControl.h"
#include "model/style/StyleIdentifierSlug.h"

namespace tavelo {

// One element-level step of this editor. Replaying it goes through the editor, which puts back the step's
// setup and orientation first and hands back the state it replaced.
class GamepadCustomizationEditor::ElementUndoStep final : public GamepadEditorUndoStep {
public:
    ElementUndoStep(GamepadCustomizationEditor& editor, GamepadEditorUndoSnapshot snapshot)
        : m_editor(&editor), m_snapshot(std::move(snapshot)) {}

    // False means that the editor or the step's setup is gone; the held snapshot then stays as it
    // was.
    bool exchange() override {
        if (!m_editor)
            return false;
        std::optional<GamepadEditorUndoSnapshot> replaced = m_editor->restoreUndoSnapshot(m_snapshot);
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

    const void* owner() const override { return m_editor.data(); }

private:
    QPointer<GamepadCustomizationEditor> m_editor;
    GamepadEditorUndoSnapshot m_snapshot;
};

void GamepadCustomizationEditor::applyCustomizationChange(
    const GamepadCustomization& document, const std::optional<GamepadControlIdentity>& selectedControl,
    const std::optional<GamepadControlIdentitySet>& selectedControls,
    const std::optional<QString>& actionName) {
    Operation operation(*this);
    const GamepadCustomization next = document.normalized();
    const GamepadControlSelection selection =
        selectionAfterChange(m_selection, next, selectedControl, selectedControls);
    // Storage for a host document that is not normalised. The reference below points either here
    // or at the host's own document, so it is used only before the write.
    std::optional<GamepadCustomization> normalizedCurrent;
    const GamepadCustomization& current = normalizedCustomization(normalizedCurrent);
    // Only the time stamp differs when a fresh document (a reset to the default) meets the host's stamped
    // one: that changes nothing, so it records nothing and leaves the redo steps alone.
    if (equalsApartFromTimestamp(current, next) && selection == m_selection)
        return;
    // Twenty named writes in one continuous edit record a single step with the state before the
    // first, because the later ones find the flag set.
    if (actionName && !m_continuousEditWrote)
        pushUndoSnapshot(*actionName, makeUndoSnapshot(current));
    // Becomes true only inside a continuous edit, so separate edits each record their own step.
    m_continuousEditWrote = m_continuousEdit;
    writeCustomization(next);
    setSelection(selection);
    // Comes after the write, because the host may have taken the document into the setup itself,
    // and the sync checks for that.
    syncSelectedProfileCustomization(next);
}

void GamepadCustomizationEditor::writeCustomization(const GamepadCustomization& normalized) {
    m_host->setCustomization(normalized);
}

void GamepadCustomizationEditor::setSelection(const GamepadControlSelection& selection) {
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit controlSelectionChanged();
}

void GamepadCustomizationEditor::setControlSelection(const GamepadControlSelection& selection) {
    Operation operation(*this);
    setSelection(selection);
}

void GamepadCustomizationEditor::reconcileControlSelection(const GamepadCustomization& document) {
    setSelection(reconciledControlSelection(m_selection, document));
}

// Only the members and the active flag are reset; the primary control stays.
void GamepadCustomizationEditor::clearControlSelection() {
    GamepadControlSelection cleared = m_selection;
    cleared.members.clear();
    cleared.isActive = false;
    setSelection(cleared);
}

// ---- Element-level undo ----------------------------------------------------------------------------------

GamepadEditorUndoSnapshot GamepadCustomizationEditor::makeUndoSnapshot() const {
    std::optional<GamepadCustomization> normalizedCurrent;
    return makeUndoSnapshot(normalizedCustomization(normalizedCurrent));
}

// Saves a normalising copy when the host's document needs none. The result may live in storage, so
// storage has to outlive it.
const GamepadCustomization& GamepadCustomizationEditor::normalizedCustomization(
    std::optional<GamepadCustomization>& storage) const {
    if (m_host->holdsNormalizedCustomization())
        return customization();
    return storage.emplace(customization().normalized());
}

GamepadEditorUndoSnapshot GamepadCustomizationEditor::makeUndoSnapshot(
    const GamepadCustomization& normalizedDocument) const {
    return GamepadEditorUndoSnapshot{normalizedDocument,   m_selection.primary, m_selection.members,
                                     m_selection.isActive, m_selectedProfileID, m_selectedProfileOrientation};
}

void GamepadCustomizationEditor::registerUndoSnapshot(const QString& actionName) {
    pushUndoSnapshot(actionName, makeUndoSnapshot());
}

void GamepadCustomizationEditor::gestureDidBegin() {
    m_host->gestureDidBegin();
}

void GamepadCustomizationEditor::gestureDidEnd() {
    // The host first: it sends the phone the last step before anyone waits for the disk.
    m_host->gestureDidEnd();
    m_profileStore->flushSubmittedSaves();
}

// Calls do not nest: a second begin clears the flag, and the next named write records a new undo
// step.
void GamepadCustomizationEditor::beginContinuousEdit() {
    m_continuousEdit = true;
    m_continuousEditWrote = false;
}

void GamepadCustomizationEditor::endContinuousEdit() {
    if (!m_continuousEdit)
        return;
    // Kept in a local because both flags are reset before gestureDidEnd runs. An edit that wrote
    // nothing skips the gesture end and its flush.
    const bool wrote = m_continuousEditWrote;
    m_continuousEdit = false;
    m_continuousEditWrote = false;
    if (wrote)
        gestureDidEnd();
}

void GamepadCustomizationEditor::pushUndoSnapshot(const QString& actionName,
                                                  GamepadEditorUndoSnapshot snapshot) {
    if (m_undoStack)
        m_undoStack->push(actionName, std::make_unique<ElementUndoStep>(*this, std::move(snapshot)));
}

std::optional<GamepadEditorUndoSnapshot> GamepadCustomizationEditor::restoreUndoSnapshot(
    const GamepadEditorUndoSnapshot& snapshot) {
    Operation operation(*this);
    // The step's document belongs to one setup in one orientation. Written anywhere else it would replace
    // another layout, so the step goes when its setup has gone, and brings both back first otherwise.
    const GamepadConfigurationProfile* owner = findProfile(snapshot.profileID);
    if (!owner)
        return std::nullopt;
    // Taken before the ids change below, as it records the current setup and orientation.
    GamepadEditorUndoSnapshot replaced = makeUndoSnapshot();
    if (snapshot.profileID != m_selectedProfileID || snapshot.orientation != m_selectedProfileOrientation) {
        // The reverse step is that layout as it now stands, so a redo returns to it too.
        replaced.customization = owner->customizationForOrientation(snapshot.orientation);
        replaced.profileID = snapshot.profileID;
        replaced.orientation = snapshot.orientation;
        // The draft belongs to the setup being left, so it is committed before the id moves. That
        // may replace m_profiles, so owner is not used after this and the name is looked up again.
        commitProfileNameDraft();
        m_selectedProfileID = snapshot.profileID;
        m_selectedProfileOrientation = snapshot.orientation;
        m_selectedProfileIDs.clear();
        m_isSelectedProfileExpanded = true;
        m_selectedProfileNameDraft = findProfile(snapshot.profileID)->name;
        // As in switchToProfile, the setup is committed as the active one before its document is
        // written.
        commitProfiles();
    }
    // No action name is passed, since a replay must not push a step of its own.
    applyCustomizationChange(snapshot.customization, snapshot.selectedControlID, snapshot.selectedControlIDs,
                             std::nullopt);
    GamepadControlSelection selection = m_selection;
    // The active flag comes from the step, but holds only if members are left after the change.
    selection.isActive = snapshot.isControlSelectionActive && !selection.members.empty();
    setSelection(selection);
    return replaced;
}

// ---- Small edits through the write path ------------------------------------------------------------------

void GamepadCustomizationEditor::setDesignerCustomization(const GamepadCustomization& document) {
    applyCustomizationChange(document, std::nullopt, std::nullopt, std::nullopt);
}

void GamepadCustomizationEditor::setStyleID(const GamepadControlIdentity& identity, const QString& text) {
    const QString slug = styleIdentifierSlug(text);
    // Text that yields an empty slug clears the style ID instead of storing an empty one.
    const std::optional<QString> styleID = slug.isEmpty() ? std::nullopt : std::optional<QString>(slug);
    GamepadCustomization document = customization();
    changeControlLayout(document, identity,
                        [&](GamepadButtonCustomization& layout) { layout.styleID = styleID; });
    applyCustomizationChange(document);
}

// A built-in key is hidden, not removed from the document. One that is already hidden returns
// false and records no undo step.
bool GamepadCustomizationEditor::hideBuiltInControl(GameButton button) {
    Operation operation(*this);
    GamepadButtonCustomization layout = customization().layout(button);
    if (layout.isHidden)
        return false;
    layout.isHidden = true;
    GamepadCustomization document = customization();
    document.setLayout(layout, button);
    applyCustomizationChange(document, GamepadControlIdentity::builtin(button), std::nullopt,
                             QStringLiteral("Delete Key"));
    return true;
}

// Shifts a control already added to the document to a place clear of the others. Only the passed
// document changes, so the caller has to apply it. If the control does not resolve or no free
// frame is found, its position stays.
void GamepadCustomizationEditor::placeNewCustomControl(const QUuid& controlID,
                                                       GamepadCustomization& document) const {
    const QSizeF canvas = m_currentCanvasLayoutSize;
    const GamepadControlIdentity identity = GamepadControlIdentity::custom(controlID);
    const std::vector<GamepadResolvedControl> controls = document.resolvedControls(canvas);
    const auto added =
        std::find_if(controls.begin(), controls.end(),
                     [&identity](const GamepadResolvedControl& c) { return c.id == identity; });
    if (added == controls.end())
        return;
    std::vector<QRectF> others;
    for (const GamepadResolvedControl& control : controls) {
        if (control.id != identity)
            others.push_back(control.frame());
    }
    const std::optional<QRectF> frame = nonOverlappingFrame(others, added->frame(), canvas, 0);
    if (!frame)
        return;
    for (GamepadCustomButton& control : document.customButtons) {
        if (control.id == controlID) {
            // Centres are stored as fractions of the canvas: x = 150 on a width of 600 gives 0.25.
            // The lower bound of 1 avoids a division by zero while the canvas has no size.
            control.layout.centerX = frame->center().x() / std::max(1.0, canvas.width());
            control.layout.centerY = frame->center().y() / std::max(1.0, canvas.height());
            return;
        }
    }
}

}  // namespace tavelo
