#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadProfileList.h"

namespace tavelo {

// What an undo snapshot holds in memory, for the history's byte budget. Documents are plain values whose
// structure is counted by size; embedded files (images, assets) are implicitly shared byte arrays, kept
// apart so the history counts a buffer that many snapshots share only once.
struct GamepadEditorSnapshotCost {
    qint64 structureBytes = 0;
    std::vector<QByteArray> sharedBuffers;

    void add(const GamepadCustomization& document);
    void add(const GamepadConfigurationProfile& profile);
    void add(const std::vector<GamepadConfigurationProfile>& profiles);
    // Setups shared with other snapshots or the live state count in full, so the budget errs on the safe
    // side.
    void add(const GamepadProfileList& profiles);
    void addBuffer(const QByteArray& buffer);
};

}  // namespace tavelo
