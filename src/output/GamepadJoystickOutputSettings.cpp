/*
 * Turns a joystick position into an analog stick value and moves the settings behind it to and
 * from JSON. Decoding stores the numbers as read, without clamping, so ranges are guaranteed only
 * after normalized. analogOutput therefore normalises a copy first, then scales and inverts the
 * position, cuts out the dead zone by distance from the centre, optionally snaps, and bounds the
 * result.
 */
#include "output/GamepadJoystickOutputSettings.h"

#include <algorithm>
#include <cmath>

namespace tavelo {

double normalizedDeadZone(double value) {
    // The finite test is needed because std::min would pass NaN through. Infinity gives 0, not the
    // maximum, while 1.2 gives 0.85.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return std::min(value, GamepadJoystickOutputSettings::maximumDeadZone);
}

double normalizedSensitivity(double value) {
    // std::clamp would hand NaN back unchanged, so non-finite values are caught first.
    if (!std::isfinite(value))
        return GamepadJoystickOutputSettings::minimumSensitivity;
    return std::clamp(value, GamepadJoystickOutputSettings::minimumSensitivity,
                      GamepadJoystickOutputSettings::maximumSensitivity);
}

GamepadJoystickOutputSettings GamepadJoystickOutputSettings::leftStick() {
    GamepadJoystickOutputSettings settings;
    settings.analogTarget = GamepadJoystickAnalogTarget::leftStick;
    // The default is true, so a purely analog setup has to switch directions off.
    settings.sendsDigitalDirections = false;
    return settings;
}

GamepadJoystickOutputSettings GamepadJoystickOutputSettings::rightStick() {
    GamepadJoystickOutputSettings settings;
    settings.analogTarget = GamepadJoystickAnalogTarget::rightStick;
    settings.sendsDigitalDirections = false;
    return settings;
}

GamepadJoystickOutputSettings GamepadJoystickOutputSettings::normalized() const {
    GamepadJoystickOutputSettings result = *this;
    result.deadZone = normalizedDeadZone(deadZone);
    result.sensitivity = normalizedSensitivity(sensitivity);
    // Without a stick or directions the joystick would send nothing.
    if (analogTarget == GamepadJoystickAnalogTarget::none)
        result.sendsDigitalDirections = true;
    return result;
}

GamepadJoystickOutputSettings::AnalogValue GamepadJoystickOutputSettings::analogOutput(double x,
                                                                                       double y) const {
    const GamepadJoystickOutputSettings settings = normalized();
    double scaledX = x * settings.sensitivity;
    double scaledY = y * settings.sensitivity;
    if (settings.invertX)
        scaledX = -scaledX;
    if (settings.invertY)
        scaledY = -scaledY;

    // The distance is taken over both axes together, so the dead zone is a circle and not a cross.
    const double length = std::hypot(scaledX, scaledY);
    // Also protects the division by length below: the dead zone is at least 0, so a length that
    // gets past this is above 0.
    if (std::isnan(length) || length <= settings.deadZone)
        return {};

    // Output starts from 0 at the edge of the dead zone instead of jumping: with a dead zone of
    // 0.12, a length of 0.56 gives 0.44 / 0.88 = 0.5.
    const double magnitude =
        std::min((length - settings.deadZone) / std::max(1.0 - settings.deadZone, 0.001), 1.0);
    AnalogValue value{scaledX / length * magnitude, scaledY / length * magnitude};

    // The dominant axis takes the whole magnitude: (0.3, -0.4) becomes (0, -0.5). An exact
    // diagonal has no dominant axis and stays as it is.
    if (settings.snapToCardinal && std::abs(value.x) != std::abs(value.y)) {
        if (std::abs(value.x) > std::abs(value.y)) {
            value = {value.x >= 0 ? magnitude : -magnitude, 0};
        } else {
            value = {0, value.y >= 0 ? magnitude : -magnitude};
        }
    }

    const auto clampComponent = [](double component) {
        return std::isfinite(component) ? std::clamp(component, -1.0, 1.0) : -1.0;
    };
    return {clampComponent(value.x), clampComponent(value.y)};
}

}  // namespace tavelo

namespace tavelo::json {

GamepadJoystickOutputSettings JsonCodec<GamepadJoystickOutputSettings>::decode(const QJsonValue& value,
                                                                               const JsonPath& path) {
    ObjectReader reader(value, path);
    GamepadJoystickOutputSettings settings;
    settings.analogTarget = reader.required<GamepadJoystickAnalogTarget>(QLatin1StringView("analogTarget"));
    settings.sendsDigitalDirections = reader.required<bool>(QLatin1StringView("sendsDigitalDirections"));
    settings.deadZone = reader.required<double>(QLatin1StringView("deadZone"));
    settings.sensitivity = reader.required<double>(QLatin1StringView("sensitivity"));
    settings.invertX = reader.required<bool>(QLatin1StringView("invertX"));
    settings.invertY = reader.required<bool>(QLatin1StringView("invertY"));
    settings.snapToCardinal = reader.required<bool>(QLatin1StringView("snapToCardinal"));
    return settings;
}

QJsonValue JsonCodec<GamepadJoystickOutputSettings>::encode(const GamepadJoystickOutputSettings& settings) {
    // The keys must match those decode requires, or a written object could not be read back.
    return ObjectWriter()
        .set(QLatin1StringView("analogTarget"), settings.analogTarget)
        .set(QLatin1StringView("sendsDigitalDirections"), settings.sendsDigitalDirections)
        .set(QLatin1StringView("deadZone"), settings.deadZone)
        .set(QLatin1StringView("sensitivity"), settings.sensitivity)
        .set(QLatin1StringView("invertX"), settings.invertX)
        .set(QLatin1StringView("invertY"), settings.invertY)
        .set(QLatin1StringView("snapToCardinal"), settings.snapToCardinal)
        .take();
}

}  // namespace tavelo::json
