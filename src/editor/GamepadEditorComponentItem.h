#pragma once

#include <QHashFunctions>
#include <QString>

#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

// One row of the Layers list, identified by its control.
struct GamepadEditorComponentItem {
    GamepadControlIdentity identity = GamepadControlIdentity::builtin(GameButton::jump);
    QString title;
    QString subtitle;
    QString systemImage;
    bool isHidden = false;
    bool isLocationLocked = false;

    friend bool operator==(const GamepadEditorComponentItem&, const GamepadEditorComponentItem&) = default;
};

// The identity (as GamepadControlIdentity hashes it), the three texts and the two flags, in that order.
inline size_t qHash(const GamepadEditorComponentItem& item, size_t seed = 0) noexcept {
    return qHashMulti(seed, item.identity, item.title, item.subtitle, item.systemImage, item.isHidden,
                      item.isLocationLocked);
}

}  // namespace tavelo
