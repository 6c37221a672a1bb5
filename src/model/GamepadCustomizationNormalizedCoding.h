#pragma once

#include <QJsonValue>

#include "model/GamepadCustomization.h"

namespace tavelo::json {

// The same bytes as JsonCodec<GamepadCustomization>::encode for a document that normalized() returned,
// without normalising it again (a styled document takes milliseconds to normalise). Any other document may
// be written wrongly: pass what normalized() gave.
QJsonValue encodeNormalizedGamepadCustomization(const GamepadCustomization& normalizedDocument);

}  // namespace tavelo::json
