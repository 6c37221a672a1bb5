/*
 * Brings gradients into a form that can be drawn: offsets and angle in range, stops in order and
 * at least two of them. The average colour is computed from that form, so it also works on a
 * gradient as stored. Default stops fill in for an empty list. The coders at the end leave values
 * as they are and rely on the enclosing fill to normalise.
 */
#include "model/GamepadGradientFill.h"

#include <algorithm>
#include <cmath>

#include "model/OrderableSortKey.h"

namespace tavelo {

namespace {

constexpr double kLightMix = 0.42;  // how far the default gradient's end moves toward white

// Infinity is not finite and so becomes 0, not 1; a finite 1.5 becomes 1.
double normalizedOffset(double offset) {
    if (!std::isfinite(offset) || offset <= 0)
        return 0;
    return offset > 1 ? 1 : offset;
}

double normalizedAngle(double angle) {
    if (!std::isfinite(angle))
        return 0;
    // fmod keeps the sign of the angle, so -90 stays -90 here and needs the added turn to become
    // 270, while 450 gives 90 directly.
    double folded = std::fmod(angle, 360.0);
    if (folded < 0)
        folded += 360.0;
    // A tiny negative remainder plus 360 rounds to 360 itself, which would leave the range and fold to 0
    // on the next normalisation.
    if (folded >= 360.0)
        folded = 0;
    return folded;
}

}  // namespace

void sortGradientStopsByOffset(std::vector<GamepadGradientStop>& stops) {
    // stable_sort needs a strict weak ordering, which a plain < on doubles is not once NaN is
    // among them. Callers may pass offsets that were not normalised, so keys are compared instead.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GamepadGradientStop& a, const GamepadGradientStop& b) {
                         return orderableSortKey(a.offset) < orderableSortKey(b.offset);
                     });
}

GamepadGradientFill GamepadGradientFill::normalized() const {
    GamepadGradientFill result = *this;
    // Clamping has to come before sorting: offsets 1.5 and 1.2 both become 1 and keep their list
    // order, whereas sorting first would swap them and change which colour ends the gradient.
    for (auto& stop : result.stops) {
        stop.offset = normalizedOffset(stop.offset);
        stop.color = stop.color.normalized();
    }
    sortGradientStopsByOffset(result.stops);
    if (result.stops.empty()) {
        result.stops = defaultStops(GamepadRGBAColor::fallbackGrey()).stops;
    } else if (result.stops.size() == 1) {
        // Copied by value because the assignment below replaces the vector this colour lives in.
        // The two equal stops paint one even colour.
        const GamepadRGBAColor color = result.stops.front().color;
        result.stops = {{0, color}, {1, color}};
    }
    result.angleDegrees = normalizedAngle(angleDegrees);
    return result;
}

GamepadGradientFill GamepadGradientFill::defaultStops(const GamepadRGBAColor& base) {
    const GamepadRGBAColor c = base.normalized();
    // Each component covers 42% of its distance to 1: 0 becomes 0.42, 0.5 becomes 0.71 and 1
    // stays. Alpha is kept.
    const GamepadRGBAColor light =
        GamepadRGBAColor{c.red + (1 - c.red) * kLightMix, c.green + (1 - c.green) * kLightMix,
                         c.blue + (1 - c.blue) * kLightMix, c.alpha}
            .normalized();
    return GamepadGradientFill{GamepadGradientType::linear, 0, {{0, c}, {1, light}}};
}

GamepadRGBAColor GamepadGradientFill::averageColor() const {
    const GamepadGradientFill gradient = normalized();
    if (gradient.stops.empty())
        return GamepadRGBAColor::fallbackGrey();
    GamepadRGBAColor sum{0, 0, 0, 0};
    // Each stop counts the same wherever it lies, so stops at 0, 0.1 and 1 weigh a third each.
    // Alpha is averaged on its own and does not weight the colours.
    for (const auto& stop : gradient.stops) {
        sum.red += stop.color.red;
        sum.green += stop.color.green;
        sum.blue += stop.color.blue;
        sum.alpha += stop.color.alpha;
    }
    const double count = double(gradient.stops.size());
    return GamepadRGBAColor{sum.red / count, sum.green / count, sum.blue / count, sum.alpha / count}
        .normalized();
}

}  // namespace tavelo

namespace tavelo::json {

GamepadGradientStop JsonCodec<GamepadGradientStop>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    return GamepadGradientStop{reader.required<double>(QLatin1StringView("offset")),
                               reader.required<GamepadRGBAColor>(QLatin1StringView("color"))};
}

QJsonValue JsonCodec<GamepadGradientStop>::encode(const GamepadGradientStop& stop) {
    return ObjectWriter()
        .set(QLatin1StringView("offset"), stop.offset)
        .set(QLatin1StringView("color"), stop.color)
        .take();
}

GamepadGradientFill JsonCodec<GamepadGradientFill>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    // The values fill the struct by position, so their order must follow the members: type, angle,
    // stops.
    return GamepadGradientFill{reader.required<GamepadGradientType>(QLatin1StringView("type")),
                               reader.required<double>(QLatin1StringView("angleDegrees")),
                               reader.required<std::vector<GamepadGradientStop>>(QLatin1StringView("stops"))};
}

QJsonValue JsonCodec<GamepadGradientFill>::encode(const GamepadGradientFill& gradient) {
    return ObjectWriter()
        .set(QLatin1StringView("type"), gradient.type)
        .set(QLatin1StringView("angleDegrees"), gradient.angleDegrees)
        .set(QLatin1StringView("stops"), gradient.stops)
        .take();
}

}  // namespace tavelo::json
