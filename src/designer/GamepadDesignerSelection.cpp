/*
 * Computes selections as new values, leaving the old one untouched, and maps them onto the
 * resolved controls and their common frame.
 */
#include "designer/GamepadDesignerSelection.h"

#include "designer/DesignerGeometry.h"

namespace tavelo {

std::set<GamepadControlIdentity> GamepadDesignerSelection::activeIdentities() const {
    return isActive ? identities : std::set<GamepadControlIdentity>{};
}

GamepadDesignerSelection GamepadDesignerSelection::pressed(const GamepadControlIdentity& control,
                                                           bool shift) const {
    GamepadDesignerSelection next;
    if (shift) {
        // Starts from the active set, so identities left in an inactive selection do not come back
        // with Shift.
        next.identities = activeIdentities();
        next.identities.insert(control);
    } else if (isActive && identities.size() >= 2 && identities.contains(control)) {
        // The set already holds the pressed control here, so in all three branches the new primary
        // is a member of it.
        next.identities = identities;
    } else {
        next.identities = {control};
    }
    next.primary = control;
    next.isActive = true;
    return next;
}

GamepadDesignerSelection GamepadDesignerSelection::only(const GamepadControlIdentity& control) {
    return {control, {control}, true};
}

GamepadDesignerSelection GamepadDesignerSelection::cleared() const {
    // The kept primary does not count for nextFocusedControl while the selection is inactive.
    return {primary, {}, false};
}

std::vector<GamepadResolvedControl> selectedResolvedControls(
    const GamepadDesignerSelection& selection, const std::vector<GamepadResolvedControl>& controls) {
    std::vector<GamepadResolvedControl> selected;
    if (!selection.isActive)
        return selected;
    // Identities without a resolved control drop out, so the result can be smaller than the set,
    // or empty.
    for (const GamepadResolvedControl& control : controls) {
        if (selection.identities.contains(control.id))
            selected.push_back(control);
    }
    return selected;
}

std::optional<QRectF> selectionBounds(const std::vector<GamepadResolvedControl>& controls) {
    if (controls.empty())
        return std::nullopt;
    if (controls.size() == 1)
        return controls.front().frame();
    std::vector<QRectF> frames;
    frames.reserve(controls.size());
    for (const GamepadResolvedControl& control : controls)
        frames.push_back(control.frame());
    return unionOfFrames(frames);
}

}  // namespace tavelo
