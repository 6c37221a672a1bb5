#pragma once

#include <optional>
#include <set>
#include <vector>

#include "model/GamepadResolvedControl.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

// The editor's control selection as the designer reads and writes it: the primary control, the set, and
// whether the selection is active at all (while it is not, nothing counts as selected, whatever the set
// holds).
struct GamepadDesignerSelection {
    std::optional<GamepadControlIdentity> primary;
    std::set<GamepadControlIdentity> identities;
    bool isActive = false;

    // The set while active, else empty.
    std::set<GamepadControlIdentity> activeIdentities() const;
    bool contains(const GamepadControlIdentity& identity) const {
        return isActive && identities.contains(identity);
    }

    // Pressing a control: Shift adds it (never removes); without Shift a press inside an active selection of
    // two or more keeps the set so the whole selection can be dragged, any other press selects it alone.
    // The pressed control becomes primary and the selection active.
    GamepadDesignerSelection pressed(const GamepadControlIdentity& control, bool shift) const;
    // Only this control, primary and active: a press on its handles or rotation band.
    static GamepadDesignerSelection only(const GamepadControlIdentity& control);
    // Inactive and empty; the primary stays.
    GamepadDesignerSelection cleared() const;

    friend bool operator==(const GamepadDesignerSelection&, const GamepadDesignerSelection&) = default;
};

// The resolved controls the selection holds, in resolved order; none while it is inactive.
std::vector<GamepadResolvedControl> selectedResolvedControls(
    const GamepadDesignerSelection& selection, const std::vector<GamepadResolvedControl>& controls);

// The frame of a single control as it is, the standardised union of several; none for no control.
std::optional<QRectF> selectionBounds(const std::vector<GamepadResolvedControl>& controls);

}  // namespace tavelo
