#pragma once

#include <QTemporaryDir>
#include <memory>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorUndoStack.h"
#include "platform/LatestValueStorageQueue.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// A host that keeps the document in memory and hands every change straight back to the editor, so a
// benchmark measures the editor's own path without a server.
class BenchEditorHost final : public GamepadEditorHost {
public:
    GamepadCustomization document;
    GamepadCustomizationEditor* editor = nullptr;

    const GamepadCustomization& customization() const override { return document; }
    void setCustomization(const GamepadCustomization& next) override {
        document = next;
        editor->hostCustomizationDidChange();
    }
    void profilesChanged(const GamepadProfileList& profiles, const QUuid& selected,
                         const QUuid& defaultID) override {
        editor->setExternalSetups({profiles, selected, defaultID});
    }
    bool registerProfileDeletionUndo(const QString&, const GamepadProfileDeletion::Record&) override {
        return false;
    }
};

// An editor on a memory host over `document` as its only setup, with a throw-away settings folder, its
// store written through a storage queue and an undo history of its own.
struct BenchEditorSession {
    QTemporaryDir folder;
    const SystemClock clock;
    UserDefaults defaults{folder.path()};
    LatestValueStorageQueue storage{QStringLiteral("Tavelo.SettingsStorage"), nullptr, nullptr};
    GamepadConfigurationProfilePersistence store{defaults, clock, &storage};
    GamepadEditorUndoStack undo;
    BenchEditorHost host;
    std::unique_ptr<GamepadCustomizationEditor> editor;

    explicit BenchEditorSession(const GamepadCustomization& document) {
        host.document = document;
        const auto profile = GamepadConfigurationProfile::make(
            QUuid::createUuid(), QStringLiteral("Bench"), document, document, std::nullopt,
            GamepadProfileOutputMode::custom, std::nullopt, 0);
        editor = std::make_unique<GamepadCustomizationEditor>(
            GamepadCustomizationEditor::Dependencies{&host, &store, &clock, defaults, &undo},
            GamepadCustomizationEditor::HostSetups{std::vector{profile}, profile.id, profile.id});
        host.editor = editor.get();
    }
};

}  // namespace tavelo
