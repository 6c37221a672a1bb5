#pragma once

#include <optional>

#include "model/style/GamepadHapticStyle.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The haptic pulse a control asks the phone for. Stored as given; normalized() brings every number into
// its range.
struct GamepadHapticFeedback {
    GamepadHapticStyle style = GamepadHapticStyle::light;
    GamepadHapticPattern pattern = GamepadHapticPattern::single;
    double intensity = 0.45;  // 0...1
    double sharpness = 0.48;  // 0...1
    double duration = 0.06;   // seconds, 0.02...0.3

    static constexpr double minimumDuration = 0.02;
    static constexpr double maximumDuration = 0.3;
    static constexpr double defaultDuration = 0.06;

    // An omitted intensity or sharpness takes the style's own default; nothing is clamped.
    static GamepadHapticFeedback make(GamepadHapticStyle style, GamepadHapticPattern pattern,
                                      std::optional<double> intensity = std::nullopt,
                                      std::optional<double> sharpness = std::nullopt,
                                      double duration = defaultDuration);
    // A single pulse of the style with its default intensity and sharpness.
    static GamepadHapticFeedback fromStyle(GamepadHapticStyle style) {
        return make(style, GamepadHapticPattern::single);
    }
    // light, single, 0.45, 0.48, 0.06
    static GamepadHapticFeedback defaultFeedback() { return {}; }
    static double defaultIntensity(GamepadHapticStyle style);
    static double defaultSharpness(GamepadHapticStyle style);

    // Numbers clamped (intensity and sharpness to 0...1, not finite 0; duration to 0.02...0.3, not finite
    // 0.02); style `none` always plays a silent single pulse.
    GamepadHapticFeedback normalized() const;
    // True when the normalised feedback is the default one, within 0.001 on each number.
    bool isDefault() const;

    friend bool operator==(const GamepadHapticFeedback&, const GamepadHapticFeedback&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadHapticFeedback> {
    static GamepadHapticFeedback decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadHapticFeedback& feedback);
};
