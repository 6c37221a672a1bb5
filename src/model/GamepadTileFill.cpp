/*
 * Normalises a tiled pattern fill, reduces it to a single colour, builds one from a plain colour
 * and converts it to and from JSON. Decoding and encoding pass values through without clamping, so
 * a decoded tile needs normalized() before its numbers can be taken as in range.
 * representativeColor() and fromBaseColor() normalise what they read and accept raw input.
 */
#include "model/GamepadTileFill.h"

#include "model/ClampRules.h"

namespace tavelo {

namespace {

constexpr double kRepresentativeMix = 0.28;  // share of the foreground in the fill's one colour
constexpr double kLightBaseLuma = 0.56;      // above it a base counts as light and gets dark dots
constexpr double kDefaultForegroundAlpha = 0.78;

}  // namespace

GamepadTileFill GamepadTileFill::normalized() const {
    // The copy carries pattern and alignment over unchanged.
    GamepadTileFill result = *this;
    result.foregroundColor = foregroundColor.normalized();
    result.backgroundColor = backgroundColor.normalized();
    // The last argument is the result for a non-finite scale, so positive infinity gives 0.25 and
    // not 4.
    result.scale = clampedOr(scale, 0.25, 4, 0.25);
    result.spacingX = clampedOr(spacingX, 0, 2, 0);
    result.spacingY = clampedOr(spacingY, 0, 2, 0);
    result.opacity = clampedOr(opacity, 0, 1, 0);
    return result;
}

GamepadRGBAColor GamepadTileFill::representativeColor() const {
    const GamepadRGBAColor fg = foregroundColor.normalized();
    const GamepadRGBAColor bg = backgroundColor.normalized();
    // Each component moves 28% of the way from background to foreground: 0.2 toward 0.7 gives 0.2
    // + 0.5 * 0.28 = 0.34. The mix is normalised again, so one that lands on a legacy palette
    // colour turns grey as well.
    const GamepadRGBAColor mix = GamepadRGBAColor{bg.red + (fg.red - bg.red) * kRepresentativeMix,
                                                  bg.green + (fg.green - bg.green) * kRepresentativeMix,
                                                  bg.blue + (fg.blue - bg.blue) * kRepresentativeMix,
                                                  bg.alpha + (fg.alpha - bg.alpha) * kRepresentativeMix}
                                     .normalized();
    // The mixed alpha is dropped; the clamped opacity takes its place.
    return GamepadRGBAColor{mix.red, mix.green, mix.blue, clampedOr(opacity, 0, 1, 0)};
}

GamepadTileFill GamepadTileFill::fromBaseColor(const GamepadRGBAColor& base) {
    const GamepadRGBAColor c = base.normalized();
    // The weights add up to 1, so a grey has its own level as luma: 0.6 gets black dots, 0.5 white
    // ones, and exactly 0.56 still white.
    const double luma = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
    const GamepadRGBAColor foreground = luma > kLightBaseLuma
                                            ? GamepadRGBAColor{0, 0, 0, kDefaultForegroundAlpha}.normalized()
                                            : GamepadRGBAColor{1, 1, 1, kDefaultForegroundAlpha}.normalized();
    return GamepadTileFill{GamepadTilePattern::dots,         foreground, c, 1, 0, 0,
                           GamepadTileAlignment::topLeading, 1};
}

}  // namespace tavelo

namespace tavelo::json {

GamepadTileFill JsonCodec<GamepadTileFill>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    // The values fill the struct by position, so this order must follow the field order; swapping
    // two of the neighbouring doubles would still compile.
    return GamepadTileFill{
        reader.required<GamepadTilePattern>(QLatin1StringView("pattern")),
        reader.required<GamepadRGBAColor>(QLatin1StringView("foregroundColor")),
        reader.required<GamepadRGBAColor>(QLatin1StringView("backgroundColor")),
        reader.required<double>(QLatin1StringView("scale")),
        reader.required<double>(QLatin1StringView("spacingX")),
        reader.required<double>(QLatin1StringView("spacingY")),
        reader.required<GamepadTileAlignment>(QLatin1StringView("alignment")),
        reader.required<double>(QLatin1StringView("opacity")),
    };
}

QJsonValue JsonCodec<GamepadTileFill>::encode(const GamepadTileFill& tile) {
    // decode() requires all eight keys, so each must be written here under the same name.
    return ObjectWriter()
        .set(QLatin1StringView("pattern"), tile.pattern)
        .set(QLatin1StringView("foregroundColor"), tile.foregroundColor)
        .set(QLatin1StringView("backgroundColor"), tile.backgroundColor)
        .set(QLatin1StringView("scale"), tile.scale)
        .set(QLatin1StringView("spacingX"), tile.spacingX)
        .set(QLatin1StringView("spacingY"), tile.spacingY)
        .set(QLatin1StringView("alignment"), tile.alignment)
        .set(QLatin1StringView("opacity"), tile.opacity)
        .take();
}

}  // namespace tavelo::json
