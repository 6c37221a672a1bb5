/*
 * Supplies each haptic style's default strength, builds feedback from it, brings feedback into
 * range and maps it to and from JSON. make() fills omitted numbers from the style table, while
 * decoding takes all five values from the object. Neither clamps, so out-of-range numbers remain
 * until normalized() runs. isDefault() normalises a copy first and leaves the object as it was.
 */
#include "model/style/GamepadHapticFeedback.h"

#include <cmath>

#include "model/ClampRules.h"

namespace tavelo {

namespace {

struct StyleDefaults {
    double intensity;
    double sharpness;
};

// The light row repeats the initial intensity and sharpness of GamepadHapticFeedback. Change both
// together, or fromStyle(light) will no longer count as default.
StyleDefaults defaultsOf(GamepadHapticStyle style) {
    switch (style) {
        case GamepadHapticStyle::none:
            return {0, 0};
        case GamepadHapticStyle::light:
            return {0.45, 0.48};
        case GamepadHapticStyle::medium:
            return {0.62, 0.56};
        case GamepadHapticStyle::heavy:
            return {0.82, 0.66};
        case GamepadHapticStyle::soft:
            return {0.38, 0.24};
        case GamepadHapticStyle::rigid:
            return {0.7, 0.92};
    }
    // Reached only when the value matches no enumerator, for example after a cast from an integer;
    // it then gets the same zeros as none.
    return {0, 0};
}

// How close a number must be to the default to count as unchanged.
constexpr double defaultTolerance = 0.001;

}  // namespace

double GamepadHapticFeedback::defaultIntensity(GamepadHapticStyle style) {
    return defaultsOf(style).intensity;
}
double GamepadHapticFeedback::defaultSharpness(GamepadHapticStyle style) {
    return defaultsOf(style).sharpness;
}

GamepadHapticFeedback GamepadHapticFeedback::make(GamepadHapticStyle style, GamepadHapticPattern pattern,
                                                  std::optional<double> intensity,
                                                  std::optional<double> sharpness, double duration) {
    // An explicit 0 is a present value and is kept; only nullopt takes the style's number. So
    // heavy with neither number given yields 0.82 and 0.66.
    return {style, pattern, intensity.value_or(defaultIntensity(style)),
            sharpness.value_or(defaultSharpness(style)), duration};
}

GamepadHapticFeedback GamepadHapticFeedback::normalized() const {
    GamepadHapticFeedback result = *this;
    result.intensity = clampedOr(intensity, 0, 1, 0);
    result.sharpness = clampedOr(sharpness, 0, 1, 0);
    result.duration = clampedOr(duration, minimumDuration, maximumDuration, minimumDuration);
    // The duration is left as clamped above, so feedback of style none can still differ from
    // another in that field. Resetting the rest makes a none with a buzz pattern equal to one with
    // a single pattern when their durations match.
    if (style == GamepadHapticStyle::none) {
        result.pattern = GamepadHapticPattern::single;
        result.intensity = 0;
        result.sharpness = 0;
    }
    return result;
}

bool GamepadHapticFeedback::isDefault() const {
    // Style and pattern must match exactly. An intensity of 0.4505 is 0.0005 from 0.45 and passes,
    // while 0.452 is 0.002 away and fails.
    const GamepadHapticFeedback normal = normalized();
    const GamepadHapticFeedback reference = defaultFeedback();
    return normal.style == reference.style && normal.pattern == reference.pattern &&
           std::abs(normal.intensity - reference.intensity) < defaultTolerance &&
           std::abs(normal.sharpness - reference.sharpness) < defaultTolerance &&
           std::abs(normal.duration - reference.duration) < defaultTolerance;
}

}  // namespace tavelo

namespace tavelo::json {

GamepadHapticFeedback JsonCodec<GamepadHapticFeedback>::decode(const QJsonValue& value,
                                                               const JsonPath& path) {
    const ObjectReader reader(value, path);
    // The values are matched to fields by position, so this order must follow the declaration
    // order in the struct. Swapping two of the doubles would still compile.
    return GamepadHapticFeedback{reader.required<GamepadHapticStyle>(QLatin1StringView("style")),
                                 reader.required<GamepadHapticPattern>(QLatin1StringView("pattern")),
                                 reader.required<double>(QLatin1StringView("intensity")),
                                 reader.required<double>(QLatin1StringView("sharpness")),
                                 reader.required<double>(QLatin1StringView("duration"))};
}

QJsonValue JsonCodec<GamepadHapticFeedback>::encode(const GamepadHapticFeedback& feedback) {
    return ObjectWriter()
        .set(QLatin1StringView("style"), feedback.style)
        .set(QLatin1StringView("pattern"), feedback.pattern)
        .set(QLatin1StringView("intensity"), feedback.intensity)
        .set(QLatin1StringView("sharpness"), feedback.sharpness)
        .set(QLatin1StringView("duration"), feedback.duration)
        .take();
}

}  // namespace tavelo::json
