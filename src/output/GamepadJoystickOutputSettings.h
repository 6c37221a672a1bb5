#pragma once

#include "output/GamepadJoystickAnalogTarget.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// How a keypad joystick drives the virtual gamepad. All seven JSON keys are required.
struct GamepadJoystickOutputSettings {
    GamepadJoystickAnalogTarget analogTarget = GamepadJoystickAnalogTarget::none;
    bool sendsDigitalDirections = true;
    double deadZone = 0.12;    // 0 to 0.85 of the stick's travel
    double sensitivity = 1.0;  // 0.2 to 3
    bool invertX = false;
    bool invertY = false;
    bool snapToCardinal = false;

    static constexpr double maximumDeadZone = 0.85;
    static constexpr double minimumSensitivity = 0.2;
    static constexpr double maximumSensitivity = 3.0;

    // The stick value the settings make of a position; both components in -1 to 1.
    struct AnalogValue {
        double x = 0;
        double y = 0;
        friend bool operator==(const AnalogValue&, const AnalogValue&) = default;
    };

    // The defaults: digital directions, no analog stick. A joystick without settings gets these.
    static GamepadJoystickOutputSettings digitalDirections() { return {}; }
    static GamepadJoystickOutputSettings leftStick();
    static GamepadJoystickOutputSettings rightStick();

    // Numbers clamped into range (non-finite to the low end); a joystick that drives no analog stick
    // always sends directions.
    GamepadJoystickOutputSettings normalized() const;

    // Sensitivity and inversion applied, the dead zone cut out and rescaled, optionally snapped to the
    // dominant axis.
    AnalogValue analogOutput(double x, double y) const;

    friend bool operator==(const GamepadJoystickOutputSettings&,
                           const GamepadJoystickOutputSettings&) = default;
};

// Shared by the joystick and trigger settings.
double normalizedDeadZone(double value);
double normalizedSensitivity(double value);

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadJoystickOutputSettings> {
    static GamepadJoystickOutputSettings decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadJoystickOutputSettings& settings);
};
