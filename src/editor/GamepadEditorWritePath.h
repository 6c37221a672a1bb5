#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "editor/GamepadControlSelection.h"
#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorOperationGate.h"
#include "editor/GamepadEditorProfileUndoSnapshot.h"
#include "editor/GamepadEditorSelection.h"
#include "editor/GamepadEditorSetups.h"
#include "editor/GamepadEditorUndoSnapshot.h"
#include "editor/GamepadEditorUndoStack.h"
#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"

namespace tavelo {

// The one way the keypad document changes, with its undo steps: every write is normalised, goes to the
// host with the selection that goes with it, and is copied into the edited setup. Element-level steps
// bring back their setup and orientation before their document; setup-level steps bring back the whole
// setups state. Its steps leave the history with it. No widget; main thread only.
class GamepadEditorWritePath {
public:
    static inline const QString editKeypadActionName = QStringLiteral("Edit Keypad");

    struct Dependencies {
        GamepadEditorHost* host = nullptr;                               // required; holds the document
        GamepadConfigurationProfilePersistence* profileStore = nullptr;  // required; flushed after gestures
        GamepadEditorOperationGate* gate = nullptr;                      // required
        GamepadEditorSelection* selection = nullptr;                     // required
        GamepadEditorSetups* setups = nullptr;                           // required
        GamepadEditorUndoStack* undoStack = nullptr;                     // none records no steps
    };

    explicit GamepadEditorWritePath(Dependencies dependencies);
    ~GamepadEditorWritePath();
    GamepadEditorWritePath(const GamepadEditorWritePath&) = delete;
    GamepadEditorWritePath& operator=(const GamepadEditorWritePath&) = delete;

    GamepadEditorUndoStack* undoStack() const { return m_undoStack; }

    // Normalises the document, works out the selection that goes with it, and when the document or the
    // selection differs from what the editor holds: records one undo step under `actionName` (none records
    // nothing), writes the document and the selection, and copies the document into the selected setup.
    void applyCustomizationChange(
        const GamepadCustomization& document,
        const std::optional<GamepadControlIdentity>& selectedControl = std::nullopt,
        const std::optional<GamepadControlIdentitySet>& selectedControls = std::nullopt,
        const std::optional<QString>& actionName = editKeypadActionName);
    // Records one element-level step of the present document and selection; the designer calls it once
    // per gesture, before the gesture's first write.
    void registerUndoSnapshot(const QString& actionName);
    GamepadEditorUndoSnapshot makeUndoSnapshot() const;
    // The designer's gesture is about to write its first step: the host may send and store its steps
    // lazily (the latest one winning) until the gesture ends.
    void gestureDidBegin();
    // The designer's gesture ended: the state it ended with goes to the phone at once, and the stores hold
    // it before this returns (its intermediate steps are written lazily, and a crash may lose those only).
    void gestureDidEnd();
    // A slider or colour drag delivers a value per mouse move, each written at once. Between
    // `beginContinuousEdit` and `endContinuousEdit` only the first write that changes the document records
    // a step, so one drag is one undo step and the history keeps to its byte budget however long the drag;
    // the end makes the stores hold the result, as `gestureDidEnd` does for the canvas.
    void beginContinuousEdit();
    void endContinuousEdit();
    bool isInContinuousEdit() const { return m_continuousEdit; }
    // Replays a step: its setup and orientation first, then its document and selection. Returns the state
    // it replaced (the reverse step); none when the step's setup no longer exists, and nothing changes.
    std::optional<GamepadEditorUndoSnapshot> restoreUndoSnapshot(const GamepadEditorUndoSnapshot& snapshot);

    // The control's reusable style, from the style field's text; an empty slug clears it.
    void setStyleID(const GamepadControlIdentity& identity, const QString& text);
    // Puts the built-in default keypad in place of the edited one ("Reset Keypad"), selects the jump
    // button and tells the host. The frame keeps the orientation being edited, so the setup's layout
    // for that orientation never holds a canvas of the other one.
    void resetCurrentSetup();

    GamepadEditorProfileUndoSnapshot makeProfileUndoSnapshot() const;
    // Records the setup-level step of a deletion: the host's own where it records them, else one of this
    // write path holding the setups state as it is.
    void registerProfileDeletionUndo(const QString& actionName,
                                     const GamepadProfileDeletion::Record& deletion);
    // Puts the setups state back as it was; returns the state it replaced (the reverse step).
    GamepadEditorProfileUndoSnapshot restoreProfileUndoSnapshot(
        const GamepadEditorProfileUndoSnapshot& snapshot);

    // The bound document normalised: the host's own where it holds it so, else a normalised copy kept in
    // `storage`.
    const GamepadCustomization& normalizedCustomization(std::optional<GamepadCustomization>& storage) const;

private:
    class ElementUndoStep;
    class ProfileUndoStep;
    using Scope = GamepadEditorOperationGate::Scope;

    const GamepadCustomization& customization() const { return m_host.customization(); }
    GamepadEditorUndoSnapshot makeUndoSnapshot(const GamepadCustomization& normalizedDocument) const;
    void pushUndoSnapshot(const QString& actionName, GamepadEditorUndoSnapshot snapshot);

    GamepadEditorHost& m_host;
    GamepadConfigurationProfilePersistence& m_profileStore;
    GamepadEditorOperationGate& m_gate;
    GamepadEditorSelection& m_selection;
    GamepadEditorSetups& m_setups;
    QPointer<GamepadEditorUndoStack> m_undoStack;
    bool m_continuousEdit = false;
    bool m_continuousEditWrote = false;
};

}  // namespace tavelo
