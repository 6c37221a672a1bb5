/*
 * Cleans four corner values into usable radii and carries radii to and from JSON as a
 * four-component value.
 */
#include "model/GamepadCornerRadii.h"

#include <cmath>

#include "model/FourComponentCoding.h"

namespace tavelo {

namespace {

double sanitizedRadius(double radius) {
    // signbit also catches -0.0, which a plain `radius < 0` test would let through: -0.0 and -3
    // both become 0, while 12.5 stays 12.5.
    if (!std::isfinite(radius) || std::signbit(radius))
        return 0;
    return radius;
}

const json::FourComponentKeys kKeys{QLatin1StringView("topLeading"), QLatin1StringView("topTrailing"),
                                    QLatin1StringView("bottomTrailing"), QLatin1StringView("bottomLeading")};

}  // namespace

GamepadCornerRadii GamepadCornerRadii::sanitized(double topLeading, double topTrailing, double bottomTrailing,
                                                 double bottomLeading) {
    return {sanitizedRadius(topLeading), sanitizedRadius(topTrailing), sanitizedRadius(bottomTrailing),
            sanitizedRadius(bottomLeading)};
}

}  // namespace tavelo

namespace tavelo::json {

GamepadCornerRadii JsonCodec<GamepadCornerRadii>::decode(const QJsonValue& value, const JsonPath& path) {
    // The indexes follow the order of kKeys, which is also the field order; changing one without
    // the others would swap corners.
    const auto r = decodeFourComponentValue(value, path, kKeys);
    return GamepadCornerRadii{r[0], r[1], r[2], r[3]};
}

QJsonValue JsonCodec<GamepadCornerRadii>::encode(const GamepadCornerRadii& radii) {
    return encodeFourComponentValue(
        {radii.topLeading, radii.topTrailing, radii.bottomTrailing, radii.bottomLeading}, kKeys);
}

}  // namespace tavelo::json
