#pragma once

#include <QtGlobal>
#include <optional>

#include "protocol/GameButton.h"

namespace tavelo {

// One held press of a button, with the phone's press identifier when it sent one.
struct ControllerActiveInputPress {
    GameButton button = GameButton::up;
    std::optional<quint64> pressIdentifier;

    friend bool operator==(const ControllerActiveInputPress&, const ControllerActiveInputPress&) = default;
};

}  // namespace tavelo
