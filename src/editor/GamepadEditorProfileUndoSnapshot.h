#pragma once

#include <QString>
#include <QUuid>
#include <set>
#include <vector>

#include "editor/GamepadEditorUndoSnapshot.h"
#include "profiles/GamepadConfigurationProfile.h"

namespace tavelo {

// One setup-level undo step: the editor's whole setups state and its element state as they were.
struct GamepadEditorProfileUndoSnapshot {
    std::vector<GamepadConfigurationProfile> profiles;
    QUuid selectedProfileID;
    std::set<QUuid> selectedProfileIDs;
    QUuid defaultProfileID;
    GamepadEditorDeviceOrientation selectedProfileOrientation = GamepadEditorDeviceOrientation::landscape;
    bool isSelectedProfileExpanded = true;
    QString selectedProfileNameDraft;
    GamepadEditorUndoSnapshot editorSnapshot;

    friend bool operator==(const GamepadEditorProfileUndoSnapshot&,
                           const GamepadEditorProfileUndoSnapshot&) = default;
};

}  // namespace tavelo
