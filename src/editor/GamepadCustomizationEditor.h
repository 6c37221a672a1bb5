#pragma once

#include <QLatin1StringView>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "design/ColorScheme.h"
#include "editor/GamepadControlSelection.h"
#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorKeyboardCommand.h"
#include "editor/GamepadEditorPreferences.h"
#include "editor/GamepadEditorProfileUndoSnapshot.h"
#include "editor/GamepadEditorUndoSnapshot.h"
#include "editor/GamepadEditorUndoStack.h"
#include "editor/GamepadEditorViewState.h"
#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorDeviceFrame.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "profiles/GamepadProfileList.h"
#include "profiles/templates/GamepadControllerTemplate.h"
#include "protocol/ControllerClientDeviceInfo.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// The keypad editor's engine: every piece of editor state, the one write path of the keypad document with
// its undo steps, the control selection, the editor's copy of the setups with their commit, and the
// synchronisation with the host. No widget: views read the state, call the operations and refresh on
// the change signals.
//
// The document belongs to the host and is reached only through `GamepadEditorHost`; the setups are the
// editor's working copy, committed (stored, then handed to the host) after every change. Changes the host
// reports while an editor operation runs are taken in once that operation has finished, so the editor
// never works against a half-applied state of its own. Main thread only.
class GamepadCustomizationEditor final : public QObject {
    Q_OBJECT

public:
    using ProfileList = std::vector<GamepadConfigurationProfile>;
    using ProfileIDSet = std::set<QUuid>;

    static inline const QString editKeypadActionName = QStringLiteral("Edit Keypad");
    // The drag-and-drop content type of a setup selection inside the sidebar.
    static constexpr QLatin1StringView profileSelectionContentType{"com.larkspan.tavelo.profile-selection"};

    struct Dependencies {
        GamepadEditorHost* host = nullptr;  // required; outlives the editor
        // Where the editor stores its setups on every commit.
        GamepadConfigurationProfilePersistence* profileStore = nullptr;  // required
        const Clock* clock = nullptr;                                    // required
        UserDefaults defaults;                                           // the layout preferences
        // The window's undo history; none records no steps.
        GamepadEditorUndoStack* undoStack = nullptr;
    };

    // The host's setups, active and default setup as published when the editor is built; absent values
    // fall back as every later synchronisation does.
    struct HostSetups {
        // Shared setup by setup with the host's own list, so publishing them copies no setup.
        std::optional<GamepadProfileList> profiles;
        std::optional<QUuid> selectedProfileID;
        std::optional<QUuid> defaultProfileID;
    };

    GamepadCustomizationEditor(Dependencies dependencies, const HostSetups& setups,
                               QObject* parent = nullptr);
    ~GamepadCustomizationEditor() override;

    // ---- Environment and inputs ----------------------------------------------------------------------
    ColorScheme colorScheme() const { return m_colorScheme; }
    void setColorScheme(ColorScheme scheme);
    bool accessibilityReduceMotion() const { return m_accessibilityReduceMotion; }
    void setAccessibilityReduceMotion(bool reduceMotion);
    GamepadEditorUndoStack* undoStack() const { return m_undoStack; }
    GamepadEditorHost& host() const { return *m_host; }
    bool showsPreview() const { return m_showsPreview; }
    void setShowsPreview(bool showsPreview);

    // The bound document as the host holds it.
    const GamepadCustomization& customization() const { return m_host->customization(); }
    const std::optional<ControllerClientDeviceInfo>& connectedDeviceInfo() const {
        return m_connectedDeviceInfo;
    }
    const HostSetups& externalSetups() const { return m_externalSetups; }

    // The host's published setups changed: the working copy and the setup selection follow.
    void setExternalSetups(HostSetups setups);
    // The host's document changed (by the editor's own write or from outside).
    void hostCustomizationDidChange();
    // The paired phone changed: its device frame is adopted while the user has not picked one.
    void setConnectedDeviceInfo(const std::optional<ControllerClientDeviceInfo>& device);
    // The editor appeared: adopt the phone's frame, then show the selected setup's layout.
    void editorDidAppear();

    // ---- Control selection ----------------------------------------------------------------------------
    const GamepadControlIdentity& selectedControlID() const { return m_selection.primary; }
    const GamepadControlIdentitySet& selectedControlIDs() const { return m_selection.members; }
    bool isControlSelectionActive() const { return m_selection.isActive; }
    const GamepadControlSelection& controlSelection() const { return m_selection; }
    // The designer writes the three selection fields directly during its gestures.
    void setControlSelection(const GamepadControlSelection& selection);
    // Repairs the selection against the document as it now is.
    void reconcileControlSelection(const GamepadCustomization& document);
    // Empties the multi-selection and deactivates it; the primary stays.
    void clearControlSelection();
    // An element is selected: the selection is active, holds its primary, and that control exists.
    bool hasSelectedElement() const;

    // ---- The write path and element-level undo --------------------------------------------------------

    // The one way the keypad document changes. Normalises the document, works out the selection that goes
    // with it, and when the document or the selection differs from what the editor holds: records one undo
    // step under `actionName` (none records nothing), writes the document and the selection, and copies
    // the document into the selected setup.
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

    // The document binding the layout designer writes through: normalised, into the selected setup, no step.
    const GamepadCustomization& designerCustomization() const { return customization(); }
    void setDesignerCustomization(const GamepadCustomization& document);
    // One document property set through the write path under "Edit Keypad".
    template <class T>
    void setCustomizationValue(T GamepadCustomization::*property, const T& value) {
        GamepadCustomization document = customization();
        document.*property = value;
        applyCustomizationChange(document);
    }
    // The control's reusable style, from the style field's text; an empty slug clears it.
    void setStyleID(const GamepadControlIdentity& identity, const QString& text);
    // True when the control was visible and is now hidden ("Delete Key").
    bool hideBuiltInControl(GameButton button);
    // Removes the custom control ("Delete Key"); false when the document has none with that id.
    bool deleteCustomButton(const QUuid& controlID);
    // Puts the built-in default keypad in place of the edited one ("Reset Keypad"), selects the jump
    // button and tells the host. The frame keeps the orientation being edited, so the setup's layout
    // for that orientation never holds a canvas of the other one.
    void resetCurrentSetup();
    // Moves the just-added custom control to a free spot of the canvas; the caller then applies `document`.
    void placeNewCustomControl(const QUuid& controlID, GamepadCustomization& document) const;

    // ---- Setups -----------------------------------------------------------------------------------------
    const ProfileList& profiles() const { return m_profiles; }
    const QUuid& selectedProfileID() const { return m_selectedProfileID; }
    const ProfileIDSet& selectedProfileIDs() const { return m_selectedProfileIDs; }
    const std::vector<QUuid>& draggingProfileIDs() const { return m_draggingProfileIDs; }
    void setDraggingProfileIDs(std::vector<QUuid> ids);
    const QUuid& defaultProfileID() const { return m_defaultProfileID; }
    GamepadEditorDeviceOrientation selectedProfileOrientation() const { return m_selectedProfileOrientation; }
    bool isSelectedProfileExpanded() const { return m_isSelectedProfileExpanded; }
    void setSelectedProfileExpanded(bool expanded);
    const QString& selectedProfileNameDraft() const { return m_selectedProfileNameDraft; }
    void setSelectedProfileNameDraft(const QString& draft);
    bool isProfileNameFieldFocused() const { return m_isProfileNameFieldFocused; }
    // Losing focus commits the name draft.
    void setProfileNameFieldFocused(bool focused);
    // Asks the name field's view to take focus (the rename action).
    void focusProfileNameField();
    const GamepadConfigurationProfile* selectedProfile() const;

    // Normalises and resolves the setups, stores them and hands them to the host.
    void commitProfiles();
    // Copies the written document into the selected setup and commits when that changed it.
    void syncSelectedProfileCustomization(const GamepadCustomization& normalizedDocument);
    void selectProfile(const GamepadConfigurationProfile& profile, bool expand,
                       const ProfileIDSet& selection);
    void addProfile(const GamepadConfigurationProfile& profile);
    // The copy (not yet added): new id, " Copy" name; the selected setup's copy takes the canvas document.
    GamepadConfigurationProfile duplicateProfile(const GamepadConfigurationProfile& profile) const;
    void duplicateProfiles(const ProfileIDSet& ids);
    bool canDeleteProfiles(const ProfileIDSet& ids) const;
    void deleteProfiles(const ProfileIDSet& ids);
    // Moves the setups before `target` (to the end without one) and commits.
    void moveProfiles(const std::vector<QUuid>& ids, const std::optional<QUuid>& target);
    void toggleProfileSelection(const QUuid& id);
    ProfileIDSet existingSelectedProfileIDs(const ProfileIDSet& ids) const;
    // The setups a drag started on this setup's row carries, in list order.
    std::vector<QUuid> dragProfileIDs(const GamepadConfigurationProfile& profile);
    void commitProfileNameDraft();
    // Stores the layout being left, loads the setup's layout for the new orientation with the frame.
    void switchProfileOrientation(GamepadEditorDeviceOrientation orientation,
                                  const GamepadEditorDeviceFrame& frame);
    // Changes the selected setup in place (no commit); false, and nothing changes, without one.
    bool changeSelectedProfile(const std::function<void(GamepadConfigurationProfile&)>& change);

    // ---- Setup actions of the sidebar, the compact panel and their menus -------------------------------
    static inline const QString newProfileNamePrefix = QStringLiteral("Setup ");
    // Appends a setup with the default keypad named after the count ("Setup 4") and edits it.
    void addNewProfile();
    // Appends a setup made from the template and edits it.
    void addProfileFromTemplate(GamepadControllerTemplate controllerTemplate);
    // The setups a context menu opened on `profile` acts on: the multi-selection when it holds the setup,
    // else the setup alone.
    ProfileIDSet contextMenuProfileIDs(const GamepadConfigurationProfile& profile) const;
    // The setups the action buttons act on (see normalizedControlSelection).
    ProfileIDSet effectiveSelectedProfileIDs() const;
    // Makes the setup the edited one with its details open, then focuses the name field on the next turn
    // of the event loop, once the field is on screen.
    void beginRenamingProfile(const GamepadConfigurationProfile& profile);
    // Renames the one setup of the effective selection; nothing with several.
    void renameSelectedProfile();
    void makeSelectedProfileDefault();
    // A click on a row or chip: with Ctrl held it toggles the setup in the multi-selection, otherwise it
    // selects the setup (`expand` opens its details).
    void handleProfileClick(const GamepadConfigurationProfile& profile, bool expand, bool toggleModifierHeld);
    // The selected row's chevron: another setup is selected with its details open; the selected one's
    // details open or close.
    void toggleProfileDetails(const GamepadConfigurationProfile& profile);
    // Starts a drag on the setup's row: commits the name, notes the setups dragged and returns them.
    std::vector<QUuid> beginProfileDrag(const GamepadConfigurationProfile& profile);
    // A drop on a row (`target`) or on the free space of the list (none): moves what is being dragged.
    // False, and nothing happens, while nothing is being dragged.
    bool performProfileDrop(const std::optional<QUuid>& target);
    void endProfileDrag() { setDraggingProfileIDs({}); }
    // The bytes a drag of setups carries: their upper-case UUID texts joined by line feeds.
    static QByteArray profileDragPayload(const std::vector<QUuid>& ids);

    // ---- Keyboard commands ---------------------------------------------------------------------------
    // Each returns whether it handled the key; an unhandled key goes on to the rest of the window.
    bool handleKeyboardCommand(const GamepadEditorKeyboardCommand& command);
    bool handleDeleteShortcut();
    // Moves the active selection by 1 point, 10 with the larger step, within the canvas ("Move Selection").
    bool handleNudgeShortcut(GamepadEditorNudgeDirection direction, bool largerStep);

    GamepadEditorProfileUndoSnapshot makeProfileUndoSnapshot() const;
    void registerProfileUndoSnapshot(const QString& actionName);
    // Puts the setups state back as it was; returns the state it replaced (the reverse step).
    GamepadEditorProfileUndoSnapshot restoreProfileUndoSnapshot(
        const GamepadEditorProfileUndoSnapshot& snapshot);

    // ---- Host synchronisation ----------------------------------------------------------------------------
    void syncExternalProfiles();
    void restoreDeviceFrameOnAppear();
    void alignCustomizationWithSelectedProfile();
    void deviceCanvasDidChange();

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
    // Every public operation runs inside one; the host's reports that arrive meanwhile wait for its end.
    class Operation {
    public:
        explicit Operation(GamepadCustomizationEditor& editor) : m_editor(editor) {
            ++editor.m_operationDepth;
        }
        ~Operation() {
            if (--m_editor.m_operationDepth == 0)
                m_editor.finishOperation();
        }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        GamepadCustomizationEditor& m_editor;
    };
    class ElementUndoStep;
    class ProfileUndoStep;

    void writeCustomization(const GamepadCustomization& normalized);
    // The second half of a commit, for a working copy that is resolved already: stores the setups and
    // hands them to the host.
    void storeAndPublishProfiles();
    // The name draft follows the selected setup unless its field has focus.
    void refreshProfileNameDraft();
    GamepadEditorUndoSnapshot makeUndoSnapshot(const GamepadCustomization& normalizedDocument) const;
    // The bound document normalised: the host's own where it holds it so, else a normalised copy kept in
    // `storage`.
    const GamepadCustomization& normalizedCustomization(std::optional<GamepadCustomization>& storage) const;
    void pushUndoSnapshot(const QString& actionName, GamepadEditorUndoSnapshot snapshot);
    void handleHostCustomizationChange();
    void setSelection(const GamepadControlSelection& selection);
    // Loads a setup's layout for the orientation without an undo step.
    void loadProfileCustomization(const GamepadConfigurationProfile& profile);
    // Commits the setups with `profile` selected, then loads its document into the canvas.
    void switchToProfile(const GamepadConfigurationProfile& profile);
    GamepadConfigurationProfile* findProfile(const QUuid& id);
    // The setups views rebuild once per operation, when it has finished, not at each of its steps.
    void setupsDidChange();
    // Runs what the host reported while an operation was under way, once the outermost one has ended.
    void finishOperation();
    GamepadEditorDeviceFrame resolvedFrame() const;
    qint64 nowMilliseconds() const;

    GamepadEditorHost* m_host;
    GamepadConfigurationProfilePersistence* m_profileStore;
    const Clock* m_clock;
    GamepadEditorPreferences m_preferences;
    QPointer<GamepadEditorUndoStack> m_undoStack;
    bool m_continuousEdit = false;
    bool m_continuousEditWrote = false;

    ColorScheme m_colorScheme = ColorScheme::light;
    bool m_accessibilityReduceMotion = false;
    bool m_showsPreview = true;
    HostSetups m_externalSetups;
    std::optional<ControllerClientDeviceInfo> m_connectedDeviceInfo;

    GamepadControlSelection m_selection;
    ProfileList m_profiles;
    QUuid m_selectedProfileID;
    ProfileIDSet m_selectedProfileIDs;
    std::vector<QUuid> m_draggingProfileIDs;
    QUuid m_defaultProfileID;
    GamepadEditorDeviceOrientation m_selectedProfileOrientation = GamepadEditorDeviceOrientation::landscape;
    bool m_isSelectedProfileExpanded = true;
    QString m_selectedProfileNameDraft;
    bool m_isProfileNameFieldFocused = false;
    QSizeF m_currentCanvasLayoutSize;
    GamepadEditorViewState m_viewState;

    // The host's reports held back while an operation runs.
    int m_operationDepth = 0;
    bool m_pendingExternalSetups = false;
    bool m_pendingCustomizationChange = false;
    bool m_pendingSetupsChange = false;
    QString m_lastSeenFrameID;
};

// The setups an action on "the selected setups" works on: the multi-selection's existing setups, else the
// edited setup, else the first setup; empty only without setups.
std::set<QUuid> normalizedControlSelection(const std::set<QUuid>& selection, const QUuid& selectedProfileID,
                                           const std::vector<QUuid>& existingIDs);

}  // namespace tavelo
