#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorOperationGate.h"
#include "editor/GamepadEditorProfileUndoSnapshot.h"
#include "editor/GamepadEditorSelection.h"
#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorDeviceFrame.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "profiles/GamepadProfileDeletion.h"
#include "profiles/GamepadProfileList.h"
#include "profiles/templates/GamepadControllerTemplate.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// The editor's working copy of the setups: the list, the edited setup with its orientation, the
// multi-selection, the default setup, the name draft and the setups being dragged. Every change is
// committed (stored, then handed to the host). The setups views talk to it directly; the document a setup
// shows reaches the canvas through the editor's write path (`Hooks::loadCustomization`). No widget; main
// thread only.
class GamepadEditorSetups {
public:
    // Shared setup by setup: copies of it (undo steps, the host's list) cost a pointer a setup, and a setup
    // shared with the host's published list compares equal to it without a look inside.
    using ProfileList = GamepadProfileList;
    using ProfileIDSet = std::set<QUuid>;

    static inline const QString newProfileNamePrefix = QStringLiteral("Setup ");
    // The drag-and-drop content type of a setup selection inside the sidebar.
    static constexpr QLatin1StringView profileSelectionContentType{"com.larkspan.tavelo.profile-selection"};

    // The host's setups, active and default setup as it last published them; absent values fall back as
    // every synchronisation does.
    struct HostSetups {
        // Shared setup by setup with the host's own list, so publishing them copies no setup.
        std::optional<GamepadProfileList> profiles;
        std::optional<QUuid> selectedProfileID;
        std::optional<QUuid> defaultProfileID;
    };

    struct Dependencies {
        GamepadEditorHost* host = nullptr;                               // required; holds the document
        GamepadConfigurationProfilePersistence* profileStore = nullptr;  // required; stores every commit
        const Clock* clock = nullptr;                                    // required
        GamepadEditorOperationGate* gate = nullptr;                      // required
        GamepadEditorSelection* selection = nullptr;  // required; cleared when another setup is edited
    };

    struct Hooks {
        // Shows a setup's layout on the canvas: writes it as the document, without an undo step.
        std::function<void(const GamepadCustomization&)> loadCustomization;
        // Records the setup-level undo step of a deletion under the name, before the deletion changes
        // anything.
        std::function<void(const QString&, const GamepadProfileDeletion::Record&)> registerUndoStep;
        // Asks the name field to take focus on the next turn of the event loop, once it is on screen.
        std::function<void()> focusNameFieldLater;
    };

    // How the working copy took in what the host published.
    enum class Adoption { unchanged, sameSetupEdited, otherSetupEdited };

    GamepadEditorSetups(Dependencies dependencies, Hooks hooks, const HostSetups& setups);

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
    const GamepadConfigurationProfile* selectedProfile() const;
    const GamepadConfigurationProfile* profile(const QUuid& id) const;
    const HostSetups& hostSetups() const { return m_hostSetups; }

    // Normalises and resolves the setups, stores them and hands them to the host.
    void commitProfiles();
    // Copies the written document into the selected setup and commits when that changed it.
    void syncSelectedProfileCustomization(const GamepadCustomization& normalizedDocument);
    // The actions below that may commit take their setup by value: a commit replaces the listed setups, so a
    // reference into `profiles()` would not outlive it.
    void selectProfile(GamepadConfigurationProfile profile, bool expand, const ProfileIDSet& selection);
    void addProfile(GamepadConfigurationProfile profile);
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
    std::vector<QUuid> dragProfileIDs(GamepadConfigurationProfile profile);
    void commitProfileNameDraft();
    // Stores the layout being left and loads the setup's layout for the new orientation with the frame.
    void switchProfileOrientation(GamepadEditorDeviceOrientation orientation,
                                  const GamepadEditorDeviceFrame& frame);
    // The edited orientation follows the device frame the document names; true when it changed.
    bool followOrientation(GamepadEditorDeviceOrientation orientation);
    // Changes the selected setup in place (no commit); false, and nothing changes, without one.
    bool changeSelectedProfile(const std::function<void(GamepadConfigurationProfile&)>& change);

    // ---- Actions of the sidebar, the compact panel and their menus ----------------------------------
    // Appends a setup with the default keypad named after the count ("Setup 4") and edits it.
    void addNewProfile();
    // Appends a setup made from the template and edits it.
    void addProfileFromTemplate(GamepadControllerTemplate controllerTemplate);
    // The setups a context menu opened on `profile` acts on: the multi-selection when it holds the setup,
    // else the setup alone.
    ProfileIDSet contextMenuProfileIDs(const GamepadConfigurationProfile& profile) const;
    // The setups the action buttons act on (see normalizedControlSelection).
    ProfileIDSet effectiveSelectedProfileIDs() const;
    // Makes the setup the edited one with its details open, then has the name field focused.
    void beginRenamingProfile(GamepadConfigurationProfile profile);
    // Renames the one setup of the effective selection; nothing with several.
    void renameSelectedProfile();
    void makeSelectedProfileDefault();
    // A click on a row or chip: with Ctrl held it toggles the setup in the multi-selection, otherwise it
    // selects the setup (`expand` opens its details).
    void handleProfileClick(GamepadConfigurationProfile profile, bool expand, bool toggleModifierHeld);
    // The selected row's chevron: another setup is selected with its details open; the selected one's
    // details open or close.
    void toggleProfileDetails(GamepadConfigurationProfile profile);
    // Starts a drag on the setup's row: commits the name, notes the setups dragged and returns them.
    std::vector<QUuid> beginProfileDrag(GamepadConfigurationProfile profile);
    // A drop on a row (`target`) or on the free space of the list (none): moves what is being dragged.
    // False, and nothing happens, while nothing is being dragged.
    bool performProfileDrop(const std::optional<QUuid>& target);
    void endProfileDrag() { setDraggingProfileIDs({}); }
    // The bytes a drag of setups carries: their upper-case UUID texts joined by line feeds.
    static QByteArray profileDragPayload(const std::vector<QUuid>& ids);

    // ---- The host and undo ---------------------------------------------------------------------------
    // Keeps what the host published; `adoptHostSetups` takes it into the working copy.
    void setHostSetups(HostSetups setups) { m_hostSetups = std::move(setups); }
    Adoption adoptHostSetups();
    // The setups part of a setup-level undo step (its element snapshot left for the caller).
    GamepadEditorProfileUndoSnapshot makeUndoState() const;
    // Puts the setups state of a step back and commits it.
    void restoreUndoState(const GamepadEditorProfileUndoSnapshot& snapshot);
    // An element step of another setup or orientation is replayed: that setup and orientation become the
    // edited ones, committed, before its document is written.
    void returnToLayout(const QUuid& profileID, GamepadEditorDeviceOrientation orientation);

private:
    using Scope = GamepadEditorOperationGate::Scope;

    // Changes the setup with the identifier, in a copy that then takes its place; false without one.
    bool changeProfile(const QUuid& id, const std::function<void(GamepadConfigurationProfile&)>& change);
    // The second half of a commit, for a working copy that is resolved already: stores the setups and
    // hands them to the host.
    void storeAndPublishProfiles();
    // The name draft follows the selected setup unless its field has focus.
    void refreshProfileNameDraft();
    // The selected setup's name, "Untitled" without one.
    QString selectedProfileName() const;
    // Commits the setups with `profile` selected, then loads its document into the canvas.
    void switchToProfile(const GamepadConfigurationProfile& profile);
    void changed() { m_gate.setupsDidChange(); }
    const GamepadCustomization& boundDocument() const { return m_host.customization(); }
    qint64 nowMilliseconds() const { return m_clock.millisecondsSince1970(); }

    GamepadEditorHost& m_host;
    GamepadConfigurationProfilePersistence& m_profileStore;
    const Clock& m_clock;
    GamepadEditorOperationGate& m_gate;
    GamepadEditorSelection& m_selection;
    Hooks m_hooks;
    HostSetups m_hostSetups;

    ProfileList m_profiles;
    QUuid m_selectedProfileID;
    ProfileIDSet m_selectedProfileIDs;
    std::vector<QUuid> m_draggingProfileIDs;
    QUuid m_defaultProfileID;
    GamepadEditorDeviceOrientation m_selectedProfileOrientation = GamepadEditorDeviceOrientation::landscape;
    bool m_isSelectedProfileExpanded = true;
    QString m_selectedProfileNameDraft;
    bool m_isProfileNameFieldFocused = false;
};

// The setups an action on "the selected setups" works on: the multi-selection's existing setups, else the
// edited setup, else the first setup; empty only without setups. The setups are looked up by identifier,
// not walked: it is asked at every change of the list, and the list may hold hundreds.
std::set<QUuid> normalizedControlSelection(const std::set<QUuid>& selection, const QUuid& selectedProfileID,
                                           const GamepadProfileList& profiles);

}  // namespace tavelo
