#pragma once

#include <QHash>
#include <vector>

#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

// A control's position in the document's layer order, 0 for the control drawn first (at the bottom).
using GamepadLayerOrderTable = QHash<GamepadControlIdentity, qint64>;

// Each identity of the order mapped to its position; a repeated identity keeps its first position.
GamepadLayerOrderTable layerOrderTable(const std::vector<GamepadControlIdentity>& order);

// Whether `a` is drawn before `b`: by position when the table is not empty (identities it lacks come
// last), then by the identities' text forms, so unlisted built-in controls precede unlisted custom ones.
bool precedesInLayerOrder(const GamepadControlIdentity& a, const GamepadControlIdentity& b,
                          const GamepadLayerOrderTable& table);

}  // namespace tavelo
