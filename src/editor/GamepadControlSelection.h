#pragma once

#include <optional>
#include <set>
#include <vector>

#include "model/GamepadCustomization.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

using GamepadControlIdentitySet = std::set<GamepadControlIdentity>;

// The one control selection shared by the canvas, the Layers list and the inspector: a primary control
// (always some identity), the multi-selection and whether the selection is active on the canvas.
struct GamepadControlSelection {
    GamepadControlIdentity primary = GamepadControlIdentity::builtin(GameButton::jump);
    GamepadControlIdentitySet members;
    bool isActive = false;

    friend bool operator==(const GamepadControlSelection&, const GamepadControlSelection&) = default;
};

// The controls that can be selected: the ten built-in buttons in their order (hidden ones included) while
// any of them is visible, then every custom control in document order.
std::vector<GamepadControlIdentity> controlIdentities(const GamepadCustomization& document);
bool hasVisibleBuiltInControls(const GamepadCustomization& document);
// Built-in `jump` when selectable, else the first selectable control; none when nothing is selectable.
std::optional<GamepadControlIdentity> fallbackControlIdentity(const GamepadCustomization& document);
// The identity when selectable, else the fallback, else built-in `jump`.
GamepadControlIdentity preferredControlSelection(const GamepadControlIdentity& identity,
                                                 const GamepadCustomization& document);

// The selection repaired after the document changed outside the editor: controls that are gone leave it,
// the primary moves to the first remaining member (else the fallback), and an empty selection is inactive.
GamepadControlSelection reconciledControlSelection(const GamepadControlSelection& current,
                                                   const GamepadCustomization& document);

// The selection an edit leaves, worked out against the edited (normalised) document. A requested primary
// is mapped onto a selectable control and joins the requested members; with neither requested, the
// current members that still exist stay. Requesting either activates a non-empty selection.
GamepadControlSelection selectionAfterChange(
    const GamepadControlSelection& current, const GamepadCustomization& document,
    const std::optional<GamepadControlIdentity>& requestedPrimary,
    const std::optional<GamepadControlIdentitySet>& requestedMembers);

}  // namespace tavelo
