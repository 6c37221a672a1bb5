/*
 * Limits an image fill to a bounded size and bounded adjustments, and reads and writes it as JSON.
 * The coder passes values on unchanged, so an oversized image or an adjustment out of range
 * survives decoding until normalized() is called.
 */
#include "model/GamepadImageFill.h"

#include "model/ClampRules.h"

namespace tavelo {

GamepadImageFill GamepadImageFill::normalized() const {
    GamepadImageFill result = *this;
    // An image of exactly the maximum size is kept. Only the bytes are dropped: the file name and
    // adjustments stay, so the fill remains an image fill with its name but without a picture.
    if (result.data && result.data->size() > maximumDataSize)
        result.data.reset();
    result.opacity = clampedOr(opacity, 0, 1, 0);
    // Pointers are listed so that the loop writes into the copy. An adjustment added to the struct
    // must be added here too, or it stays unbounded. 1.4 becomes 1, and NaN becomes -1, the low
    // end, not the neutral 0.
    for (double* adjustment : {&result.exposure, &result.contrast, &result.saturation, &result.temperature,
                               &result.tint, &result.highlights, &result.shadows})
        *adjustment = clampedOr(*adjustment, -1, 1, -1);
    return result;
}

}  // namespace tavelo

namespace tavelo::json {

GamepadImageFill JsonCodec<GamepadImageFill>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadImageFill image;
    // Data and file name are the two keys that may be absent, since a fill can exist without
    // either. The rest are required, so the struct's default values never stand in for a missing
    // key.
    image.data = reader.optional<QByteArray>(QLatin1StringView("data"));
    image.fileName = reader.optional<QString>(QLatin1StringView("fileName"));
    image.contentMode = reader.required<GamepadImageContentMode>(QLatin1StringView("contentMode"));
    image.opacity = reader.required<double>(QLatin1StringView("opacity"));
    image.exposure = reader.required<double>(QLatin1StringView("exposure"));
    image.contrast = reader.required<double>(QLatin1StringView("contrast"));
    image.saturation = reader.required<double>(QLatin1StringView("saturation"));
    image.temperature = reader.required<double>(QLatin1StringView("temperature"));
    image.tint = reader.required<double>(QLatin1StringView("tint"));
    image.highlights = reader.required<double>(QLatin1StringView("highlights"));
    image.shadows = reader.required<double>(QLatin1StringView("shadows"));
    return image;
}

QJsonValue JsonCodec<GamepadImageFill>::encode(const GamepadImageFill& image) {
    return ObjectWriter()
        .setOptional(QLatin1StringView("data"), image.data)
        .setOptional(QLatin1StringView("fileName"), image.fileName)
        .set(QLatin1StringView("contentMode"), image.contentMode)
        .set(QLatin1StringView("opacity"), image.opacity)
        .set(QLatin1StringView("exposure"), image.exposure)
        .set(QLatin1StringView("contrast"), image.contrast)
        .set(QLatin1StringView("saturation"), image.saturation)
        .set(QLatin1StringView("temperature"), image.temperature)
        .set(QLatin1StringView("tint"), image.tint)
        .set(QLatin1StringView("highlights"), image.highlights)
        .set(QLatin1StringView("shadows"), image.shadows)
        .take();
}

}  // namespace tavelo::json
