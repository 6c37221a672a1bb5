/*
 * Supplies the English texts for the virtual gamepad's buttons, sticks and triggers, in a long
 * form and, for buttons and triggers, a short one. The overloads are told apart by the enum type
 * of their argument alone, so the left trigger's button and the left trigger itself get different
 * texts. These are display texts only; the raw values used for coding are in the EnumTraits
 * tables.
 */
#include "protocol/VirtualGamepadVocabulary.h"

namespace tavelo {

QString displayName(VirtualGamepadButton button) {
    using B = VirtualGamepadButton;
    // The switch has no default label, so a compiler can point out a new button that lacks a name.
    switch (button) {
        case B::south:
            // Face buttons give the position first, then the letter, then the shape, so a user of
            // any of these naming styles finds the button.
            return QStringLiteral("South / A / Cross");
        case B::east:
            return QStringLiteral("East / B / Circle");
        case B::west:
            return QStringLiteral("West / X / Square");
        case B::north:
            return QStringLiteral("North / Y / Triangle");
        case B::leftShoulder:
            return QStringLiteral("Left Shoulder / L1");
        case B::rightShoulder:
            return QStringLiteral("Right Shoulder / R1");
        // This is the trigger's on/off button; the analog trigger is named by the
        // VirtualGamepadTrigger overload as "Left Trigger".
        case B::leftTriggerButton:
            return QStringLiteral("Left Trigger Button / L2");
        case B::rightTriggerButton:
            return QStringLiteral("Right Trigger Button / R2");
        case B::select:
            return QStringLiteral("Select / Back");
        case B::start:
            return QStringLiteral("Start / Menu");
        case B::home:
            return QStringLiteral("Home / Guide");
        case B::leftStickPress:
            return QStringLiteral("Left Stick Press");
        case B::rightStickPress:
            return QStringLiteral("Right Stick Press");
        case B::dpadUp:
            return QStringLiteral("D-pad Up");
        case B::dpadDown:
            return QStringLiteral("D-pad Down");
        case B::dpadLeft:
            return QStringLiteral("D-pad Left");
        case B::dpadRight:
            return QStringLiteral("D-pad Right");
    }
    // Only a value outside the enum gets here; it yields a null string and no error.
    return {};
}

// Follows the same cases as displayName, so a new button needs a text in both.
QString shortLabel(VirtualGamepadButton button) {
    using B = VirtualGamepadButton;
    switch (button) {
        case B::south:
            return QStringLiteral("A");
        case B::east:
            return QStringLiteral("B");
        case B::west:
            return QStringLiteral("X");
        case B::north:
            return QStringLiteral("Y");
        case B::leftShoulder:
            return QStringLiteral("L1");
        case B::rightShoulder:
            return QStringLiteral("R1");
        case B::leftTriggerButton:
            return QStringLiteral("L2");
        case B::rightTriggerButton:
            return QStringLiteral("R2");
        case B::select:
            return QStringLiteral("Select");
        case B::start:
            return QStringLiteral("Start");
        case B::home:
            return QStringLiteral("Home");
        case B::leftStickPress:
            // The short form for pressing the stick itself; the long form spells it out as "Left
            // Stick Press".
            return QStringLiteral("L3");
        case B::rightStickPress:
            return QStringLiteral("R3");
        case B::dpadUp:
            // The escape is an upward arrow, so the label is the two characters "D↑"; the other
            // three directions follow the same pattern.
            return QStringLiteral("D\u2191");
        case B::dpadDown:
            return QStringLiteral("D\u2193");
        case B::dpadLeft:
            return QStringLiteral("D\u2190");
        case B::dpadRight:
            return QStringLiteral("D\u2192");
    }
    return {};
}

QString displayName(VirtualGamepadStick stick) {
    // With just two sticks, whatever is not left is named right; a third enumerator would silently
    // get the right stick's text.
    return stick == VirtualGamepadStick::left ? QStringLiteral("Left Stick") : QStringLiteral("Right Stick");
}

QString displayName(VirtualGamepadTrigger trigger) {
    return trigger == VirtualGamepadTrigger::left ? QStringLiteral("Left Trigger")
                                                  : QStringLiteral("Right Trigger");
}

// "LT" and "RT" keep the analog triggers apart from their buttons, which shortLabel calls "L2" and
// "R2".
QString shortLabel(VirtualGamepadTrigger trigger) {
    return trigger == VirtualGamepadTrigger::left ? QStringLiteral("LT") : QStringLiteral("RT");
}

}  // namespace tavelo
