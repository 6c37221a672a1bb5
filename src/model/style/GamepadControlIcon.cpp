/*
 * Creates, cleans and serialises the icon of a control. The factories and decode() store values
 * unchecked, and normalized() returns a cleaned copy or nothing. Source, placement and rendering
 * mode pass through cleaning untouched, so the same value rules hold for symbols, text and assets.
 */
#include "model/style/GamepadControlIcon.h"

#include "model/ClampRules.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

GamepadControlIcon GamepadControlIcon::symbolIcon(QString value, GamepadControlIconPlacement placement) {
    // The values are matched to members by position, so this list has to follow the declaration
    // order in the struct; the same holds for textIcon() and decode().
    return GamepadControlIcon{
        GamepadControlIconSource::sfSymbol,        std::move(value), placement, 1, std::nullopt,
        GamepadControlIconRenderingMode::template_};
}

GamepadControlIcon GamepadControlIcon::textIcon(QString value, GamepadControlIconPlacement placement) {
    return GamepadControlIcon{GamepadControlIconSource::text,
                              std::move(value),
                              placement,
                              1,
                              std::nullopt,
                              GamepadControlIconRenderingMode::template_};
}

std::optional<GamepadControlIcon> GamepadControlIcon::normalized() const {
    const QString trimmed = text::trimmedBlanksAndLineBreaks(value);
    // Without a value there is nothing to show, so the whole icon is dropped, whatever its other
    // fields hold.
    if (trimmed.isEmpty())
        return std::nullopt;
    GamepadControlIcon result = *this;
    // Trimmed again after the cut, so a cut that ends on a blank does not change on the next pass.
    result.value = text::trimmedBlanksAndLineBreaks(text::firstGraphemes(trimmed, maximumValueLength));
    // The last argument is the fallback for a scale that is not finite: 5 becomes 3, 0.1 becomes
    // 0.2, and NaN also becomes 0.2, not the default of 1.
    result.scale = clampedOr(scale, minimumScale, maximumScale, minimumScale);
    if (tintColor)
        result.tintColor = tintColor->normalized();
    return result;
}

}  // namespace tavelo

namespace tavelo::json {

// Reads the fields without cleaning them; a blank value or a scale outside the range survives
// until normalized() runs.
GamepadControlIcon JsonCodec<GamepadControlIcon>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    return GamepadControlIcon{
        reader.required<GamepadControlIconSource>(QLatin1StringView("source")),
        reader.required<QString>(QLatin1StringView("value")),
        reader.required<GamepadControlIconPlacement>(QLatin1StringView("placement")),
        reader.required<double>(QLatin1StringView("scale")),
        reader.optional<GamepadRGBAColor>(QLatin1StringView("tintColor")),
        reader.required<GamepadControlIconRenderingMode>(QLatin1StringView("renderingMode"))};
}

QJsonValue JsonCodec<GamepadControlIcon>::encode(const GamepadControlIcon& icon) {
    return ObjectWriter()
        .set(QLatin1StringView("source"), icon.source)
        .set(QLatin1StringView("value"), icon.value)
        .set(QLatin1StringView("placement"), icon.placement)
        .set(QLatin1StringView("scale"), icon.scale)
        .setOptional(QLatin1StringView("tintColor"), icon.tintColor)
        .set(QLatin1StringView("renderingMode"), icon.renderingMode)
        .take();
}

}  // namespace tavelo::json
