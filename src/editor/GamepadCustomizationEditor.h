#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "design/ColorScheme.h"
#include "editor/GamepadControlSelection.h"
#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorHostSync.h"
#include "editor/GamepadEditorKeyboardCommand.h"
#include "editor/GamepadEditorKeyboardCommands.h"
#include "editor/GamepadEditorOperationGate.h"
#include "editor/GamepadEditorPreferences.h"
#include "editor/GamepadEditorProfileUndoSnapshot.h"
#include "editor/GamepadEditorSelection.h"
#include "editor/GamepadEditorSetups.h"
#include "editor/GamepadEditorUndoSnapshot.h"
#include "editor/GamepadEditorUndoStack.h"
#include "editor/GamepadEditorViewState.h"
#include "editor/GamepadEditorWritePath.h"
#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorDeviceFrame.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/ControllerClientDeviceInfo.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// The keypad editor that views talk to. It composes the engine's parts, each with one job: the control
// selection, the setups working copy (`setups()`, which the setups views use directly), the document's
// write path with its undo, the keyboard commands and the synchronisation with the host; and it keeps the
// presentation state of its own (environment, canvas size, preferences, view state) with the signals views
// refresh on. Views that work on the document and its selection call the editor, which hands the call on.
//
// The document belongs to the host and is reached only through `GamepadEditorHost`. Changes the host
// reports while an editor operation runs are taken in once that operation has finished, so the editor
// never works against a half-applied state of its own. No widget; main thread only.
class GamepadCustomizationEditor final : public QObject {
    Q_OBJECT

public:
    using HostSetups = GamepadEditorSetups::HostSetups;

    static inline const QString& editKeypadActionName = GamepadEditorWritePath::editKeypadActionName;

    struct Dependencies {
        GamepadEditorHost* host = nullptr;  // required; outlives the editor
        // Where the editor stores its setups on every commit.
        GamepadConfigurationProfilePersistence* profileStore = nullptr;  // required
        const Clock* clock = nullptr;                                    // required
        UserDefaults defaults;                                           // the layout preferences
        // The window's undo history; none records no steps.
        GamepadEditorUndoStack* undoStack = nullptr;
    };

    // `setups` are the host's setups, active and default setup as published when the editor is built.
    GamepadCustomizationEditor(Dependencies dependencies, const HostSetups& setups,
                               QObject* parent = nullptr);
    ~GamepadCustomizationEditor() override;

    // ---- Parts ------------------------------------------------------------------------------------------
    GamepadEditorSetups& setups() { return m_setups; }
    const GamepadEditorSetups& setups() const { return m_setups; }

    // ---- Environment and inputs ----------------------------------------------------------------------
    ColorScheme colorScheme() const { return m_colorScheme; }
    void setColorScheme(ColorScheme scheme);
    bool accessibilityReduceMotion() const { return m_accessibilityReduceMotion; }
    void setAccessibilityReduceMotion(bool reduceMotion);
    GamepadEditorUndoStack* undoStack() const { return m_writePath.undoStack(); }
    GamepadEditorHost& host() const { return *m_host; }
    // The labels built-in controls show where the document names none: the host's recorded shortcut
    // texts. The canvas, the layers and the thumbnails all label with it.
    GamepadCustomization::LabelProvider defaultLabelProvider() const {
        return [host = m_host](GameButton button) { return host->defaultLabel(button); };
    }

    // The bound document as the host holds it.
    const GamepadCustomization& customization() const { return m_host->customization(); }
    const std::optional<ControllerClientDeviceInfo>& connectedDeviceInfo() const {
        return m_hostSync.connectedDeviceInfo();
    }
    const HostSetups& externalSetups() const { return m_setups.hostSetups(); }
    void setExternalSetups(HostSetups setups) { m_hostSync.setExternalSetups(std::move(setups)); }
    void hostCustomizationDidChange() { m_hostSync.hostCustomizationDidChange(); }
    void setConnectedDeviceInfo(const std::optional<ControllerClientDeviceInfo>& device) {
        m_hostSync.setConnectedDeviceInfo(device);
    }
    void editorDidAppear() { m_hostSync.editorDidAppear(); }
    // Stores the layout being left, loads the setup's layout for the new orientation with the frame.
    void switchProfileOrientation(GamepadEditorDeviceOrientation orientation,
                                  const GamepadEditorDeviceFrame& frame) {
        m_hostSync.switchProfileOrientation(orientation, frame);
    }

    // ---- Control selection (see GamepadEditorSelection) ---------------------------------------------------
    const GamepadControlIdentity& selectedControlID() const { return m_selection.selection().primary; }
    const GamepadControlIdentitySet& selectedControlIDs() const { return m_selection.selection().members; }
    bool isControlSelectionActive() const { return m_selection.selection().isActive; }
    const GamepadControlSelection& controlSelection() const { return m_selection.selection(); }
    // The designer writes the three selection fields directly during its gestures.
    void setControlSelection(const GamepadControlSelection& selection);
    void reconcileControlSelection(const GamepadCustomization& document) { m_selection.reconcile(document); }
    void clearControlSelection() { m_selection.clear(); }
    bool hasSelectedElement() const {
        std::optional<GamepadCustomization> storage;
        return m_selection.hasSelectedElement(m_writePath.normalizedCustomization(storage));
    }

    // ---- The write path and its undo (see GamepadEditorWritePath) -----------------------------------------
    void applyCustomizationChange(
        const GamepadCustomization& document,
        const std::optional<GamepadControlIdentity>& selectedControl = std::nullopt,
        const std::optional<GamepadControlIdentitySet>& selectedControls = std::nullopt,
        const std::optional<QString>& actionName = editKeypadActionName) {
        m_writePath.applyCustomizationChange(document, selectedControl, selectedControls, actionName);
    }
    void registerUndoSnapshot(const QString& actionName) { m_writePath.registerUndoSnapshot(actionName); }
    GamepadEditorUndoSnapshot makeUndoSnapshot() const { return m_writePath.makeUndoSnapshot(); }
    void gestureDidBegin() { m_writePath.gestureDidBegin(); }
    void gestureDidEnd() { m_writePath.gestureDidEnd(); }
    void beginContinuousEdit() { m_writePath.beginContinuousEdit(); }
    void endContinuousEdit() { m_writePath.endContinuousEdit(); }
    bool isInContinuousEdit() const { return m_writePath.isInContinuousEdit(); }
    std::optional<GamepadEditorUndoSnapshot> restoreUndoSnapshot(const GamepadEditorUndoSnapshot& snapshot) {
        return m_writePath.restoreUndoSnapshot(snapshot);
    }
    GamepadEditorProfileUndoSnapshot makeProfileUndoSnapshot() const {
        return m_writePath.makeProfileUndoSnapshot();
    }
    // The document binding the layout designer writes through: normalised, into the selected setup, no step.
    const GamepadCustomization& designerCustomization() const { return customization(); }
    void setDesignerCustomization(const GamepadCustomization& document) {
        applyCustomizationChange(document, std::nullopt, std::nullopt, std::nullopt);
    }
    // One document property set through the write path under "Edit Keypad".
    template <class T>
    void setCustomizationValue(T GamepadCustomization::*property, const T& value) {
        GamepadCustomization document = customization();
        document.*property = value;
        applyCustomizationChange(document);
    }
    void setStyleID(const GamepadControlIdentity& identity, const QString& text) {
        m_writePath.setStyleID(identity, text);
    }
    void resetCurrentSetup() { m_writePath.resetCurrentSetup(); }
    // Moves the just-added custom control to a free spot of the canvas; the caller then applies `document`.
    void placeNewCustomControl(const QUuid& controlID, GamepadCustomization& document) const;

    // ---- Keyboard commands (see GamepadEditorKeyboardCommands) --------------------------------------------
    bool handleKeyboardCommand(const GamepadEditorKeyboardCommand& command) {
        return m_keyboardCommands.handleKeyboardCommand(command);
    }
    bool hideBuiltInControl(GameButton button) { return m_keyboardCommands.hideBuiltInControl(button); }
    bool deleteCustomButton(const QUuid& controlID) {
        return m_keyboardCommands.deleteCustomButton(controlID);
    }

    // Asks the name field's view to take focus (the rename action).
    void focusProfileNameField();

    // ---- Canvas, preferences and presentation state ------------------------------------------------------
    QSizeF currentCanvasLayoutSize() const { return m_currentCanvasLayoutSize; }
    // Sides raised to at least 1; stored only when a side moves by more than half a point.
    void updateCanvasLayoutSize(double width, double height);
    GamepadEditorPreferences& preferences() { return m_preferences; }
    const GamepadEditorPreferences& preferences() const { return m_preferences; }
    // Stores the canvas zoom as given (its readers clamp it) and tells the views that show it, at every
    // step of a zoom gesture.
    Result<void> setCanvasZoomValue(double zoom);
    ColorScheme editingColorScheme() const { return m_preferences.editingColorScheme(m_colorScheme); }
    const GamepadEditorViewState& viewState() const { return m_viewState; }
    void updateViewState(const std::function<void(GamepadEditorViewState&)>& change);

signals:
    // The bound document changed (the editor's write or the host's).
    void customizationChanged();
    void controlSelectionChanged();
    // The setups, their selection, default, expansion, name draft, orientation or drag.
    void setupsChanged();
    void profileNameFieldFocusRequested();
    void canvasLayoutSizeChanged();
    void viewStateChanged();
    void environmentChanged();
    void canvasZoomChanged();

private:
    GamepadEditorHost* m_host;
    GamepadEditorPreferences m_preferences;
    ColorScheme m_colorScheme = ColorScheme::light;
    bool m_accessibilityReduceMotion = false;
    QSizeF m_currentCanvasLayoutSize;
    GamepadEditorViewState m_viewState;

    // The parts, each built on those above it.
    GamepadEditorOperationGate m_gate;
    GamepadEditorSelection m_selection;
    GamepadEditorSetups m_setups;
    GamepadEditorWritePath m_writePath;
    GamepadEditorKeyboardCommands m_keyboardCommands;
    GamepadEditorHostSync m_hostSync;
};

}  // namespace tavelo
