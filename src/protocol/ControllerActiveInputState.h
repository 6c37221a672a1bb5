#pragma once

#include <QtGlobal>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "protocol/ButtonPressState.h"
#include "protocol/ControllerActiveInputPress.h"
#include "protocol/GameButton.h"

namespace tavelo {

// Which presses are held, keyed by button and press identifier. Presses without an identifier are only
// counted. No button ever maps to an empty set or a zero count.
struct ControllerActiveInputState {
    std::map<GameButton, std::set<quint64>> identifiedPressesByButton;
    std::map<GameButton, qint64> anonymousPressCountsByButton;

    // An up edge only ever ends a press of its own kind: with an identifier the press it names, without one
    // an anonymous press.
    void applyEdge(GameButton button, ButtonPressState state, std::optional<quint64> pressIdentifier);
    // In button order; per button the identified presses in ascending order, then the anonymous ones.
    std::vector<ControllerActiveInputPress> activePresses() const;
    bool isEmpty() const { return identifiedPressesByButton.empty() && anonymousPressCountsByButton.empty(); }
    void removeAll();

    friend bool operator==(const ControllerActiveInputState&, const ControllerActiveInputState&) = default;
};

}  // namespace tavelo
