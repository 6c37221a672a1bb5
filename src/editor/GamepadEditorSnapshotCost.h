#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"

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
    void addBuffer(const QByteArray& buffer);
};

}  // namespace tavelo
