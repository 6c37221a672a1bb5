/*
 * Both directions share one list of assignments: copiedStyle() reads the look into a fresh object,
 * applyStyle() writes it onto an existing control. A look field missing from that list is neither
 * copied nor pasted.
 */
#include "model/GamepadButtonCustomization.h"

// "Copy Style" and "Paste Style": the nineteen look fields travel whole; placement, lock and visibility
// stay with the control.
namespace tavelo {

namespace {

// Assigns without looking at the values, so nothing of the old look in `to` shows through.
void copyLook(const GamepadButtonCustomization& from, GamepadButtonCustomization& to) {
    to.shape = from.shape;
    to.accentStyle = from.accentStyle;
    to.fillColor = from.fillColor;
    to.lightFillColor = from.lightFillColor;
    to.darkFillColor = from.darkFillColor;
    to.fillStyle = from.fillStyle;
    to.lightFillStyle = from.lightFillStyle;
    to.darkFillStyle = from.darkFillStyle;
    to.joystickKnobColor = from.joystickKnobColor;
    to.lightJoystickKnobColor = from.lightJoystickKnobColor;
    to.darkJoystickKnobColor = from.darkJoystickKnobColor;
    to.styleID = from.styleID;
    to.visualStyle = from.visualStyle;
    to.icon = from.icon;
    to.hapticStyle = from.hapticStyle;
    to.hapticFeedback = from.hapticFeedback;
    to.cornerRadius = from.cornerRadius;
    to.cornerRadii = from.cornerRadii;
    to.shadowStrength = from.shadowStrength;
}

}  // namespace

// Fields outside the look keep their defaults in the returned object.
GamepadButtonCustomization GamepadButtonCustomization::copiedStyle() const {
    GamepadButtonCustomization style;
    copyLook(*this, style);
    return style.normalized();
}

// Pastes the fields as they are; unlike copiedStyle(), it does not normalise afterwards.
void GamepadButtonCustomization::applyStyle(const GamepadButtonCustomization& style) {
    copyLook(style, *this);
}

}  // namespace tavelo
