/*
 * Combines a control's base look with its pressed, active and disabled overrides, and carries its
 * icon and haptics. normalized() cleans every part and drops a style that has nothing left to say.
 * stateStyle() resolves one presentation state by laying its override over `normal`; it cleans its
 * result, so it also works on a style that was never normalised. Icon and haptics are no part of
 * that result.
 */
#include "model/style/GamepadControlVisualStyle.h"

namespace tavelo {

namespace {

// For emptiness, a state that is set but overrides nothing counts the same as an unset one.
bool isUnsetOrEmpty(const std::optional<GamepadControlStateStyle>& style) {
    return !style || style->isEmpty();
}

// Keeps a set but empty state set. That matters for `active`, where stateStyle() treats unset and
// empty differently.
std::optional<GamepadControlStateStyle> normalizedState(
    const std::optional<GamepadControlStateStyle>& style) {
    if (!style)
        return std::nullopt;
    return style->normalized();
}

}  // namespace

bool GamepadControlVisualStyle::isEmpty() const {
    return normal.isEmpty() && isUnsetOrEmpty(pressed) && isUnsetOrEmpty(active) &&
           isUnsetOrEmpty(disabled) && !icon && !hapticStyle && !hapticFeedback;
}

std::optional<GamepadControlVisualStyle> GamepadControlVisualStyle::normalized() const {
    GamepadControlVisualStyle result;
    result.normal = normal.normalized();
    result.pressed = normalizedState(pressed);
    result.active = normalizedState(active);
    result.disabled = normalizedState(disabled);
    result.icon = icon ? icon->normalized() : std::nullopt;
    result.hapticStyle = hapticStyle;
    if (hapticFeedback)
        result.hapticFeedback = hapticFeedback->normalized();
    // Checked on the cleaned result, not on the input: a style whose only content is an icon with
    // a blank value loses that icon above and so yields nothing.
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

GamepadControlStateStyle GamepadControlVisualStyle::stateStyle(GamepadControlPresentationState state) const {
    std::optional<GamepadControlStateStyle> override;
    switch (state) {
        case GamepadControlPresentationState::normal:
            // No override: the empty style laid over `normal` gives just `normal`, cleaned.
            break;
        case GamepadControlPresentationState::pressed:
            override = pressed;
            break;
        case GamepadControlPresentationState::active:
            // `pressed` stands in only when `active` is unset; the two are not layered. With scale
            // 0.9 in `pressed` and only opacity 0.8 in `active`, the active look takes its scale
            // from `normal`.
            override = active ? active : pressed;
            break;
        case GamepadControlPresentationState::disabled:
            override = disabled;
            break;
    }
    // Fields the override leaves unset come from `normal`: opacity 0.5 over a base with opacity 1
    // and strokeWidth 2 gives 0.5 and 2.
    return override.value_or(GamepadControlStateStyle::empty()).merged(normal).normalized();
}

}  // namespace tavelo

namespace tavelo::json {

GamepadControlVisualStyle JsonCodec<GamepadControlVisualStyle>::decode(const QJsonValue& value,
                                                                       const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadControlVisualStyle style;
    // The one required key; encode() accordingly writes it even when the base look is empty.
    style.normal = reader.required<GamepadControlStateStyle>(QLatin1StringView("normal"));
    style.pressed = reader.optional<GamepadControlStateStyle>(QLatin1StringView("pressed"));
    style.active = reader.optional<GamepadControlStateStyle>(QLatin1StringView("active"));
    style.disabled = reader.optional<GamepadControlStateStyle>(QLatin1StringView("disabled"));
    style.icon = reader.optional<GamepadControlIcon>(QLatin1StringView("icon"));
    style.hapticStyle = reader.optional<GamepadHapticStyle>(QLatin1StringView("hapticStyle"));
    style.hapticFeedback = reader.optional<GamepadHapticFeedback>(QLatin1StringView("hapticFeedback"));
    return style;
}

QJsonValue JsonCodec<GamepadControlVisualStyle>::encode(const GamepadControlVisualStyle& style) {
    return ObjectWriter()
        .set(QLatin1StringView("normal"), style.normal)
        .setOptional(QLatin1StringView("pressed"), style.pressed)
        .setOptional(QLatin1StringView("active"), style.active)
        .setOptional(QLatin1StringView("disabled"), style.disabled)
        .setOptional(QLatin1StringView("icon"), style.icon)
        .setOptional(QLatin1StringView("hapticStyle"), style.hapticStyle)
        .setOptional(QLatin1StringView("hapticFeedback"), style.hapticFeedback)
        .take();
}

}  // namespace tavelo::json
