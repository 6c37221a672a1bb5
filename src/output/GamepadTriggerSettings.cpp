/*
 * Maps raw trigger travel to a gamepad trigger value and moves the settings behind it to and from
 * JSON. Decoding keeps the numbers as read, with no clamping. The output calculation therefore
 * normalizes a copy of the settings on each call, so out-of-range stored values neither reach the
 * formula nor get rewritten.
 */
#include "output/GamepadTriggerSettings.h"

#include <algorithm>
#include <cmath>

#include "output/GamepadJoystickOutputSettings.h"

namespace tavelo {

GamepadTriggerSettings GamepadTriggerSettings::normalized() const {
    GamepadTriggerSettings result = *this;
    result.deadZone = normalizedDeadZone(deadZone);
    result.sensitivity = normalizedSensitivity(sensitivity);
    // Finiteness is tested first because std::clamp passes NaN through. Infinity also becomes 0.01
    // here, not 1.
    result.digitalThreshold = std::isfinite(digitalThreshold)
                                  ? std::clamp(digitalThreshold, minimumDigitalThreshold, 1.0)
                                  : minimumDigitalThreshold;
    return result;
}

double GamepadTriggerSettings::analogOutput(double travel) const {
    const GamepadTriggerSettings settings = normalized();
    const double scaled =
        (!std::isfinite(travel) || travel <= 0) ? 0.0 : settings.sensitivity * std::min(travel, 1.0);
    // Equality counts as inside the dead zone, so zero travel gives 0 even with a dead zone of 0.
    if (scaled <= settings.deadZone)
        return 0;
    // With sensitivity 2, dead zone 0.03 and travel 0.25, scaled is 0.5 and the result is 0.47 /
    // 0.97, about 0.485. Sensitivity can lift scaled above 1, so the final clamp is needed; the
    // 0.001 floor keeps the divisor positive.
    const double value = (scaled - settings.deadZone) / std::max(1.0 - settings.deadZone, 0.001);
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

}  // namespace tavelo

namespace tavelo::json {

GamepadTriggerSettings JsonCodec<GamepadTriggerSettings>::decode(const QJsonValue& value,
                                                                 const JsonPath& path) {
    ObjectReader reader(value, path);
    GamepadTriggerSettings settings;
    settings.target = reader.required<VirtualGamepadTrigger>(QLatin1StringView("target"));
    settings.orientation = reader.required<GamepadTriggerOrientation>(QLatin1StringView("orientation"));
    settings.deadZone = reader.required<double>(QLatin1StringView("deadZone"));
    settings.sensitivity = reader.required<double>(QLatin1StringView("sensitivity"));
    settings.sendsDigitalButton = reader.required<bool>(QLatin1StringView("sendsDigitalButton"));
    settings.digitalThreshold = reader.required<double>(QLatin1StringView("digitalThreshold"));
    return settings;
}

QJsonValue JsonCodec<GamepadTriggerSettings>::encode(const GamepadTriggerSettings& settings) {
    return ObjectWriter()
        .set(QLatin1StringView("target"), settings.target)
        .set(QLatin1StringView("orientation"), settings.orientation)
        .set(QLatin1StringView("deadZone"), settings.deadZone)
        .set(QLatin1StringView("sensitivity"), settings.sensitivity)
        .set(QLatin1StringView("sendsDigitalButton"), settings.sendsDigitalButton)
        .set(QLatin1StringView("digitalThreshold"), settings.digitalThreshold)
        .take();
}

}  // namespace tavelo::json
