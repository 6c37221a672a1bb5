#pragma once

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorHost.h"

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
    void profilesChanged(const std::vector<GamepadConfigurationProfile>& profiles, const QUuid& selected,
                         const QUuid& defaultID) override {
        editor->setExternalSetups({profiles, selected, defaultID});
    }
    bool registerProfileUndoSnapshot(const QString&) override { return false; }
};

}  // namespace tavelo
