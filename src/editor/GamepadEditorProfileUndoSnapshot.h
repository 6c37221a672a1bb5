#pragma once

#include <QString>
#include <QUuid>
#include <set>
#include <vector>

#include "editor/GamepadEditorUndoSnapshot.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadProfileList.h"

namespace tavelo {

// One setup-level undo step: the editor's whole setups state and its element state as they were.
struct GamepadEditorProfileUndoSnapshot {
    GamepadProfileList profiles;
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
