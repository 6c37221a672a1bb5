/*
 * Gives the engine tests a host that keeps setups and a bench that wires the engine's parts
 * without the full editor. The parts refer to each other in a circle: the gate calls the host
 * sync, which itself needs the gate, and the setups call the write path, which needs the setups.
 * Pointers are therefore passed in order of construction, and the calls back go through lambdas
 * that look up their target when they run. What the parts report ends up in one shared log, so
 * tests can check the order as well as the content.
 */
#pragma once

#include <QStringList>

#include "../EditorTestSupport.h"
#include "editor/GamepadEditorHostSync.h"
#include "editor/GamepadEditorKeyboardCommands.h"
#include "editor/GamepadEditorOperationGate.h"
#include "editor/GamepadEditorSelection.h"
#include "editor/GamepadEditorSetups.h"
#include "editor/GamepadEditorWritePath.h"

namespace tavelo::test {

// A host that also keeps the setups itself, as the server does: taking a document it puts it into its
// active setup for `orientation`, as stored already. It counts the setups commits it is handed.
class HoldingEditorHost final : public GamepadEditorHost {
public:
    GamepadCustomization document;
    GamepadProfileList held;
    // Null until setups are committed or a test sets it; while it matches no held setup, a new
    // document changes only the document.
    QUuid active;
    int publishedCommits = 0;
    // Set to false, heldProfile answers null even for a setup that is in the list.
    bool holdsSetups = true;
    GamepadEditorDeviceOrientation orientation = GamepadEditorDeviceOrientation::landscape;

    const GamepadCustomization& customization() const override { return document; }
    void setCustomization(const GamepadCustomization& next) override {
        document = next;
        if (const std::optional<std::size_t> index = held.indexOf(active)) {
            GamepadConfigurationProfile profile = held[*index];
            profile.setCustomizationForOrientation(next, orientation);
            // The setup is stored normalized, while the document above stays exactly as handed
            // over.
            held.replace(*index, profile.normalized());
        }
    }
    void profilesChanged(const GamepadProfileList& profiles, const QUuid& selected, const QUuid&) override {
        held = profiles;
        active = selected;
        ++publishedCommits;
    }
    std::shared_ptr<const GamepadConfigurationProfile> heldProfile(const QUuid& id) const override {
        const std::optional<std::size_t> index = held.indexOf(id);
        // Reads as (holdsSetups && index) ? shared : null, so an unknown id gives null as well.
        return holdsSetups && index ? held.shared(*index) : nullptr;
    }
    bool registerProfileDeletionUndo(const QString&, const GamepadProfileDeletion::Record&) override {
        // Registers nothing and answers false for every deletion.
        return false;
    }
};

// Setups of the built-in keypad with the names given, the first one's document shown by the host.
template <class Host>
std::vector<GamepadConfigurationProfile> setupsShownBy(Host& host, std::initializer_list<const char*> names) {
    // At least one name is needed, as the first setup is read without a check. The host may be of
    // any type with a document member.
    std::vector<GamepadConfigurationProfile> profiles;
    for (const char* name : names)
        profiles.push_back(setup(QString::fromLatin1(name), builtInKeypad()));
    host.document = profiles.front().customization.normalized();
    return profiles;
}

// The engine's parts wired as the editor wires them, without the editor: each test drives the part it
// is about and looks at the others only as its collaborators.
struct EngineParts {
    // Members are built from top to bottom and destroyed in reverse, so the folder outlives the
    // defaults and the store that use it.
    QTemporaryDir folder;
    ManualClock clock;
    UserDefaults defaults{folder.path()};
    GamepadConfigurationProfilePersistence store{defaults, clock};
    GamepadEditorPreferences preferences{defaults};
    GamepadEditorUndoStack undo;
    // Held by reference: the host must outlive the parts.
    GamepadEditorHost& host;
    QStringList log;  // what the parts told the views, in order
    // The keyboard commands hold a pointer to this size and to the view state below, so a test can
    // change either after construction. A new size is not logged.
    QSizeF canvasSize{1, 1};
    GamepadEditorViewState viewState;

    // These lambdas use hostSync, which stays null until the constructor's last statement, so no
    // operation may report a change before then. They also capture this, so the struct must stay
    // where it was built.
    GamepadEditorOperationGate gate{{
        .hostCustomizationChanged = [this] { hostSync->handleHostCustomizationChange(); },
        .hostSetupsPublished = [this] { hostSync->syncExternalProfiles(); },
        .setupsChanged = [this] { log << QStringLiteral("setups"); },
    }};
    GamepadEditorSelection selection{[this] { log << QStringLiteral("selection"); }};
    std::unique_ptr<GamepadEditorSetups> setups;
    std::unique_ptr<GamepadEditorWritePath> writePath;
    std::unique_ptr<GamepadEditorKeyboardCommands> keys;
    std::unique_ptr<GamepadEditorHostSync> hostSync;

    EngineParts(GamepadEditorHost& host, const std::vector<GamepadConfigurationProfile>& profiles)
        : host(host) {
        // Built first because the later parts take its raw pointer. Its hooks use writePath, which
        // does not exist yet, so they work only after the next statement. The list of setups must
        // not be empty: the first one's id is passed for both ids.
        setups = std::make_unique<GamepadEditorSetups>(
            GamepadEditorSetups::Dependencies{&host, &store, &clock, &gate, &selection},
            GamepadEditorSetups::Hooks{
                .loadCustomization =
                    [this](const GamepadCustomization& document) {
                        writePath->applyCustomizationChange(document, std::nullopt, std::nullopt,
                                                            std::nullopt);
                    },
                .registerUndoStep =
                    [this](const QString& name, const GamepadProfileDeletion::Record& deletion) {
                        writePath->registerProfileDeletionUndo(name, deletion);
                    },
                .focusNameFieldLater = [] {},
            },
            GamepadEditorSetups::HostSetups{profiles, profiles.front().id, profiles.front().id});
        writePath = std::make_unique<GamepadEditorWritePath>(
            GamepadEditorWritePath::Dependencies{&host, &store, &gate, &selection, setups.get(), &undo});
        keys = std::make_unique<GamepadEditorKeyboardCommands>(GamepadEditorKeyboardCommands::Dependencies{
            &host, &gate, &selection, writePath.get(), &viewState, &canvasSize});
        // Comes last, as it needs the setups and the write path. It is also the first to be
        // destroyed, before the parts it points to.
        hostSync = std::make_unique<GamepadEditorHostSync>(
            GamepadEditorHostSync::Dependencies{&host, &gate, &selection, setups.get(), writePath.get(),
                                                &preferences},
            GamepadEditorHostSync::Hooks{
                .customizationChanged = [this] { log << QStringLiteral("document"); },
                .showCanvasSize = [this](const QSizeF& size) { canvasSize = size; },
            });
    }
};

}  // namespace tavelo::test
