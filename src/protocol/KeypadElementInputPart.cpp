/*
 * Names each kind of element input in English for event texts.
 */
#include "protocol/KeypadElementInputPart.h"

namespace tavelo {

QString label(KeypadElementInputPart part) {
    using P = KeypadElementInputPart;
    // Without a default label, a compiler can warn when a new part has no text here.
    switch (part) {
        case P::primary:
            return QStringLiteral("Press");
        case P::joystickUp:
            return QStringLiteral("Joystick Up");
        case P::joystickDown:
            return QStringLiteral("Joystick Down");
        case P::joystickLeft:
            return QStringLiteral("Joystick Left");
        case P::joystickRight:
            return QStringLiteral("Joystick Right");
        case P::triggerDigital:
            return QStringLiteral("Trigger Press");
    }
    // Reached only by a value outside the enum, which gets a null string.
    return {};
}

}  // namespace tavelo
