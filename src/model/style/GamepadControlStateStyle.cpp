/*
 * Cleans, layers and serialises the look overrides of one presentation state. Every field is
 * optional, and the difference between unset and set is kept throughout: cleaning never fills in a
 * missing value, and layering uses the base only where the upper style is unset. merged() ends in
 * normalized(), so its result is within range even when neither input was cleaned. The codec
 * leaves values as they are.
 */
#include "model/style/GamepadControlStateStyle.h"

#include "model/ClampRules.h"

namespace tavelo {

namespace {

// Clamps a set value and leaves an unset one unset. The lower bound doubles as the fallback for
// numbers that are not finite: with -64 to 64, 100 becomes 64 and NaN becomes -64, not 0.
std::optional<double> clamped(const std::optional<double>& value, double low, double high) {
    if (!value)
        return std::nullopt;
    return clampedOr(*value, low, high, low);
}

std::optional<GamepadRGBAColor> normalizedColor(const std::optional<GamepadRGBAColor>& color) {
    if (!color)
        return std::nullopt;
    return color->normalized();
}

// Asks whether `over` is set, not what it holds, so an opacity of 0 in `over` still beats 1 in
// `base`.
template <class T>
std::optional<T> firstSet(const std::optional<T>& over, const std::optional<T>& base) {
    return over ? over : base;
}

}  // namespace

GamepadControlStateStyle GamepadControlStateStyle::normalized() const {
    // Starts from an empty style instead of a copy, so a field that is not assigned below would be
    // lost; a new field needs its own line here.
    GamepadControlStateStyle result;
    if (fillStyle)
        result.fillStyle = fillStyle->normalized();
    result.foregroundColor = normalizedColor(foregroundColor);
    result.strokeColor = normalizedColor(strokeColor);
    result.strokeWidth = clamped(strokeWidth, 0, 12);
    result.shadowColor = normalizedColor(shadowColor);
    result.shadowRadius = clamped(shadowRadius, 0, 48);
    result.shadowX = clamped(shadowX, -64, 64);
    result.shadowY = clamped(shadowY, -64, 64);
    result.glowColor = normalizedColor(glowColor);
    result.glowRadius = clamped(glowRadius, 0, 64);
    result.opacity = clamped(opacity, 0, 1);
    result.scale = clamped(scale, 0.5, 1.5);
    result.blurRadius = clamped(blurRadius, 0, 24);
    return result;
}

// Picks field by field and cleans afterwards. An override outside its range therefore still wins:
// strokeWidth 20 over a base of 3 gives 12, not 3. A fill style is taken whole from one side,
// never mixed.
GamepadControlStateStyle GamepadControlStateStyle::merged(const GamepadControlStateStyle& base) const {
    // Filled by position, so the order has to match the struct. Several neighbours are of the same
    // type, and swapping two of them, such as shadowX and shadowY, would still compile.
    return GamepadControlStateStyle{
        firstSet(fillStyle, base.fillStyle),     firstSet(foregroundColor, base.foregroundColor),
        firstSet(strokeColor, base.strokeColor), firstSet(strokeWidth, base.strokeWidth),
        firstSet(shadowColor, base.shadowColor), firstSet(shadowRadius, base.shadowRadius),
        firstSet(shadowX, base.shadowX),         firstSet(shadowY, base.shadowY),
        firstSet(glowColor, base.glowColor),     firstSet(glowRadius, base.glowRadius),
        firstSet(opacity, base.opacity),         firstSet(scale, base.scale),
        firstSet(blurRadius, base.blurRadius),
    }
        .normalized();
}

}  // namespace tavelo

namespace tavelo::json {

// Missing fields must stay unset here, because a default value would count as an override in
// merged().
GamepadControlStateStyle JsonCodec<GamepadControlStateStyle>::decode(const QJsonValue& value,
                                                                     const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadControlStateStyle style;
    style.fillStyle = reader.optional<GamepadFillStyle>(QLatin1StringView("fillStyle"));
    style.foregroundColor = reader.optional<GamepadRGBAColor>(QLatin1StringView("foregroundColor"));
    style.strokeColor = reader.optional<GamepadRGBAColor>(QLatin1StringView("strokeColor"));
    style.strokeWidth = reader.optional<double>(QLatin1StringView("strokeWidth"));
    style.shadowColor = reader.optional<GamepadRGBAColor>(QLatin1StringView("shadowColor"));
    style.shadowRadius = reader.optional<double>(QLatin1StringView("shadowRadius"));
    style.shadowX = reader.optional<double>(QLatin1StringView("shadowX"));
    style.shadowY = reader.optional<double>(QLatin1StringView("shadowY"));
    style.glowColor = reader.optional<GamepadRGBAColor>(QLatin1StringView("glowColor"));
    style.glowRadius = reader.optional<double>(QLatin1StringView("glowRadius"));
    style.opacity = reader.optional<double>(QLatin1StringView("opacity"));
    style.scale = reader.optional<double>(QLatin1StringView("scale"));
    style.blurRadius = reader.optional<double>(QLatin1StringView("blurRadius"));
    return style;
}

// The key names have to match those in decode(), or a field would be lost on a round trip.
QJsonValue JsonCodec<GamepadControlStateStyle>::encode(const GamepadControlStateStyle& style) {
    return ObjectWriter()
        .setOptional(QLatin1StringView("fillStyle"), style.fillStyle)
        .setOptional(QLatin1StringView("foregroundColor"), style.foregroundColor)
        .setOptional(QLatin1StringView("strokeColor"), style.strokeColor)
        .setOptional(QLatin1StringView("strokeWidth"), style.strokeWidth)
        .setOptional(QLatin1StringView("shadowColor"), style.shadowColor)
        .setOptional(QLatin1StringView("shadowRadius"), style.shadowRadius)
        .setOptional(QLatin1StringView("shadowX"), style.shadowX)
        .setOptional(QLatin1StringView("shadowY"), style.shadowY)
        .setOptional(QLatin1StringView("glowColor"), style.glowColor)
        .setOptional(QLatin1StringView("glowRadius"), style.glowRadius)
        .setOptional(QLatin1StringView("opacity"), style.opacity)
        .setOptional(QLatin1StringView("scale"), style.scale)
        .setOptional(QLatin1StringView("blurRadius"), style.blurRadius)
        .take();
}

}  // namespace tavelo::json
