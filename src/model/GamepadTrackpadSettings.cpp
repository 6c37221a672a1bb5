/*
 * Clamps the two speeds of a trackpad control and converts its settings to and from JSON. Neither
 * direction of the conversion clamps, so decoded speeds may be out of range until normalized() is
 * called.
 */
#include "model/GamepadTrackpadSettings.h"

#include "model/ClampRules.h"

namespace tavelo {

GamepadTrackpadSettings GamepadTrackpadSettings::normalized() const {
    GamepadTrackpadSettings result = *this;
    result.sensitivity = clampedOr(sensitivity, minimumSensitivity, maximumSensitivity, minimumSensitivity);
    // Scrolling has a lower minimum but shares the maximum: 0.15 is kept as a scroll speed, while
    // the same sensitivity is raised to 0.2.
    result.scrollSensitivity =
        clampedOr(scrollSensitivity, minimumScrollSensitivity, maximumSensitivity, minimumScrollSensitivity);
    return result;
}

}  // namespace tavelo

namespace tavelo::json {

GamepadTrackpadSettings JsonCodec<GamepadTrackpadSettings>::decode(const QJsonValue& value,
                                                                   const JsonPath& path) {
    const ObjectReader reader(value, path);
    // Filled by position, so the order must match the struct's fields; two swapped flags would
    // still compile.
    return GamepadTrackpadSettings{
        reader.required<double>(QLatin1StringView("sensitivity")),
        reader.required<double>(QLatin1StringView("scrollSensitivity")),
        reader.required<bool>(QLatin1StringView("tapToClick")),
        reader.required<bool>(QLatin1StringView("twoFingerScroll")),
        reader.required<bool>(QLatin1StringView("naturalScrolling")),
    };
}

QJsonValue JsonCodec<GamepadTrackpadSettings>::encode(const GamepadTrackpadSettings& settings) {
    // Key names must stay equal to those in decode(), which requires every one of them.
    return ObjectWriter()
        .set(QLatin1StringView("sensitivity"), settings.sensitivity)
        .set(QLatin1StringView("scrollSensitivity"), settings.scrollSensitivity)
        .set(QLatin1StringView("tapToClick"), settings.tapToClick)
        .set(QLatin1StringView("twoFingerScroll"), settings.twoFingerScroll)
        .set(QLatin1StringView("naturalScrolling"), settings.naturalScrolling)
        .take();
}

}  // namespace tavelo::json
