#pragma once

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorUndoStack.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"

namespace tavelo::test {

// A host page without a server: it keeps the document it is handed and publishes every commit back to
// the editor as the keypad page does, so the editor meets its own changes as new host inputs.
class MemoryEditorHost final : public GamepadEditorHost {
public:
    struct Commit {
        std::vector<GamepadConfigurationProfile> profiles;
        QUuid selectedProfileID;
        QUuid defaultProfileID;
    };

    GamepadCustomization document;
    GamepadCustomizationEditor* editor = nullptr;
    int documentWrites = 0;
    std::vector<Commit> commits;
    // When set, setup-level steps are the host's and only their names are kept.
    bool recordsProfileSteps = false;
    QStringList profileStepNames;
    // The documents the editor's resets handed over.
    std::vector<GamepadCustomization> resets;
    // The shortcut texts the host reports as recorded for built-in buttons.
    std::map<GameButton, QString> recordedShortcuts;
    // When set, the host launches attached applications itself and keeps the setups asked for.
    bool launchesApplications = false;
    std::vector<QUuid> launchRequests;

    const GamepadCustomization& customization() const override { return document; }
    void setCustomization(const GamepadCustomization& next) override {
        document = next;
        ++documentWrites;
        if (editor)
            editor->hostCustomizationDidChange();
    }
    void profilesChanged(const GamepadProfileList& profiles, const QUuid& selected,
                         const QUuid& defaultID) override {
        commits.push_back({profiles.toVector(), selected, defaultID});
        if (editor)
            editor->setExternalSetups({profiles, selected, defaultID});
    }
    bool registerProfileDeletionUndo(const QString& actionName,
                                     const GamepadProfileDeletion::Record&) override {
        if (recordsProfileSteps)
            profileStepNames.append(actionName);
        return recordsProfileSteps;
    }
    void reset(const GamepadCustomization& next) override { resets.push_back(next); }
    // Gestures (canvas drags, slider drags) whose end asked for their writes to be made durable.
    int gestureEnds = 0;
    void gestureDidEnd() override { ++gestureEnds; }
    bool launchProfileTarget(const QUuid& profileID) override {
        if (launchesApplications)
            launchRequests.push_back(profileID);
        return launchesApplications;
    }
    std::optional<QString> defaultLabel(GameButton button) const override {
        const auto found = recordedShortcuts.find(button);
        return found == recordedShortcuts.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    // A change from outside the editor (the phone, another process).
    void publishDocument(const GamepadCustomization& next) {
        document = next.normalized();
        editor->hostCustomizationDidChange();
    }
};

// The ten built-in buttons visible, as a keypad starts before any edit.
inline GamepadCustomization builtInKeypad() {
    return GamepadCustomization().normalized();
}

inline GamepadConfigurationProfile setup(const QString& name, const GamepadCustomization& document,
                                         qint64 updatedAt = 1'000) {
    // Stored for its frame's orientation too, as a setup is once the editor has written it.
    return GamepadConfigurationProfile::make(QUuid::createUuid(), name, document, document, std::nullopt,
                                             GamepadProfileOutputMode::custom, std::nullopt, updatedAt);
}

// An editor on a memory host with a real profile store and preferences in a temporary folder.
struct EditorFixture {
    QTemporaryDir folder;
    ManualClock clock;
    UserDefaults defaults{folder.path()};
    GamepadConfigurationProfilePersistence store{defaults, clock};
    MemoryEditorHost host;
    GamepadEditorUndoStack undo;
    std::vector<GamepadConfigurationProfile> initial;
    std::unique_ptr<GamepadCustomizationEditor> editor;

    // Setups "A", "B" and "C" with the built-in keypad; "A" is active and default unless told otherwise.
    explicit EditorFixture(std::vector<GamepadConfigurationProfile> profiles = {}) {
        if (profiles.empty()) {
            for (const char* name : {"A", "B", "C"})
                profiles.push_back(setup(QString::fromLatin1(name), builtInKeypad()));
        }
        initial = profiles;
        host.document = profiles.front().customization.normalized();
        GamepadCustomizationEditor::Dependencies dependencies;
        dependencies.host = &host;
        dependencies.profileStore = &store;
        dependencies.clock = &clock;
        dependencies.defaults = defaults;
        dependencies.undoStack = &undo;
        editor = std::make_unique<GamepadCustomizationEditor>(
            dependencies,
            GamepadCustomizationEditor::HostSetups{profiles, profiles.front().id, profiles.front().id});
        host.editor = editor.get();
    }
    ~EditorFixture() { host.editor = nullptr; }

    const GamepadConfigurationProfile& profile(int index) const {
        return editor->setups().profiles().at(index);
    }
    QUuid id(int index) const { return profile(index).id; }
};

inline GamepadControlIdentity builtin(GameButton button) {
    return GamepadControlIdentity::builtin(button);
}

// The document with a built-in button moved to a new centre.
inline GamepadCustomization withCenter(GamepadCustomization document, GameButton button, double x, double y) {
    document.setCenter(GamepadControlIdentity::builtin(button), x, y);
    return document;
}

}  // namespace tavelo::test
