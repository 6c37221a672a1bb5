#pragma once

#include "output/GamepadTriggerOrientation.h"
#include "protocol/VirtualGamepadVocabulary.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// How a keypad trigger drives the virtual gamepad. All six JSON keys are required; the defaults (the
// right trigger) are what a trigger without settings gets.
struct GamepadTriggerSettings {
    VirtualGamepadTrigger target = VirtualGamepadTrigger::right;
    GamepadTriggerOrientation orientation = GamepadTriggerOrientation::vertical;
    double deadZone = 0.03;    // 0 to 0.85 of the travel
    double sensitivity = 1.0;  // 0.2 to 3
    bool sendsDigitalButton = false;
    double digitalThreshold = 0.5;  // 0.01 to 1

    static constexpr double minimumDigitalThreshold = 0.01;

    // Numbers clamped into range, non-finite ones to the low end.
    GamepadTriggerSettings normalized() const;

    // The trigger value (0 to 1) for a travel: sensitivity applied, the dead zone cut out and rescaled.
    double analogOutput(double travel) const;

    friend bool operator==(const GamepadTriggerSettings&, const GamepadTriggerSettings&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadTriggerSettings> {
    static GamepadTriggerSettings decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadTriggerSettings& settings);
};
