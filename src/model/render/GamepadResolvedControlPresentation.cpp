/*
 * Builds a control's final look as layers that overwrite one another. resolve() starts from the
 * layout's fill or accent and its shadow strength, then passes the same object through
 * applyingState() for the library token and again for the layout's visual style, so order alone
 * decides which value wins. The layout's icon and haptics go on once more at the end, over
 * whatever the styles set. clamped() is a separate way in for values that are already complete,
 * and resolve() does not call it. The drawing colour methods convert the stored colours when they
 * are asked for.
 */
#include "model/render/GamepadResolvedControlPresentation.h"

#include <algorithm>
#include <cmath>

#include "model/ClampRules.h"
#include "model/render/DisplayColor.h"
#include "model/render/GamepadKeypadAppearance.h"

namespace tavelo {

namespace {

namespace Appearance = GamepadKeypadAppearance;

// clamped() applies the limits from here to maximumBlurRadius; resolve() uses only the two shadow
// limits, on the numbers it derives from the shadow strength.
constexpr double maximumStrokeWidth = 12;
constexpr double maximumShadowRadius = 64;
constexpr double maximumShadowOffset = 64;
constexpr double maximumGlowRadius = 64;
constexpr double minimumScale = 0.5;
constexpr double maximumScale = 1.5;
constexpr double maximumBlurRadius = 24;
constexpr double disabledOpacity = 0.45;

// The low end also serves as the fallback, so a shadow offset that is not finite becomes -64, not
// 0.
double lowerBoundClamped(double value, double low, double high) {
    return clampedOr(value, low, high, low);
}

GamepadHapticFeedback feedbackOfStyle(GamepadHapticStyle style) {
    return GamepadHapticFeedback::fromStyle(style).normalized();
}

// Reads the style back from the normalised feedback, which keeps hapticStyle equal to
// hapticFeedback.style. Setting either field elsewhere could break that pairing.
void setHaptics(GamepadResolvedControlPresentation& presentation, const GamepadHapticFeedback& feedback) {
    presentation.hapticFeedback = feedback.normalized();
    presentation.hapticStyle = presentation.hapticFeedback.style;
}

// A control's (or a style's) own haptics: the feedback when set, else a pulse of the style when set.
template <class Source>
void applyOwnHaptics(GamepadResolvedControlPresentation& presentation, const Source& source) {
    // With neither set nothing is written, so the haptics of the layer below stay.
    if (source.hapticFeedback)
        setHaptics(presentation, *source.hapticFeedback);
    else if (source.hapticStyle)
        setHaptics(presentation, feedbackOfStyle(*source.hapticStyle));
}

}  // namespace

GamepadResolvedControlPresentation GamepadResolvedControlPresentation::clamped(
    const GamepadResolvedControlPresentation& values, const std::optional<GamepadHapticFeedback>& feedback) {
    GamepadResolvedControlPresentation result = values;
    result.fillStyle = values.fillStyle.normalized();
    result.foregroundColor = values.foregroundColor.normalized();
    result.strokeColor = values.strokeColor.normalized();
    result.strokeWidth = lowerBoundClamped(values.strokeWidth, 0, maximumStrokeWidth);
    result.shadowColor = values.shadowColor.normalized();
    result.shadowRadius = lowerBoundClamped(values.shadowRadius, 0, maximumShadowRadius);
    result.shadowX = lowerBoundClamped(values.shadowX, -maximumShadowOffset, maximumShadowOffset);
    result.shadowY = lowerBoundClamped(values.shadowY, -maximumShadowOffset, maximumShadowOffset);
    if (values.glowColor)
        result.glowColor = values.glowColor->normalized();
    result.glowRadius = lowerBoundClamped(values.glowRadius, 0, maximumGlowRadius);
    result.opacity = lowerBoundClamped(values.opacity, 0, 1);
    // Unlike the other sizes, the scale never reaches 0: an input of 0 gives 0.5, and 2 gives 1.5.
    result.scale = lowerBoundClamped(values.scale, minimumScale, maximumScale);
    result.blurRadius = lowerBoundClamped(values.blurRadius, 0, maximumBlurRadius);
    result.icon = values.icon ? values.icon->normalized() : std::nullopt;
    setHaptics(result, feedback ? *feedback : GamepadHapticFeedback::fromStyle(values.hapticStyle));
    return result;
}

GamepadResolvedControlPresentation GamepadResolvedControlPresentation::resolve(
    const GamepadCustomization& document, const GamepadButtonCustomization& layout,
    std::optional<GamepadAccentStyle> accent, GamepadCustomControlKind kind,
    GamepadControlPresentationState state, ColorScheme scheme) {
    const bool pressed = isPressedLook(state);
    // The layout's accent comes first, then the caller's, then the document's.
    const GamepadAccentStyle appliedAccent =
        layout.accentStyle.value_or(accent.value_or(document.accentStyle));

    GamepadFillStyle fill = GamepadFillStyle::solid(GamepadRGBAColor::fallbackGrey());
    // An own fill replaces only the accent's fill; the applied accent still goes into the content
    // and stroke colours below.
    if (const auto own = layout.fillStyleForScheme(isDark(scheme))) {
        fill = own->pressedVariant(pressed);
    } else {
        const QColor accentFill = pressed ? Appearance::strongColor(appliedAccent, scheme)
                                          : Appearance::subtleColor(appliedAccent, scheme);
        fill = GamepadFillStyle::solid(
            GamepadRGBAColor::fromColor(accentFill, GamepadRGBAColor::fallbackGrey()).normalized());
    }
    // Taken after the pressed variant was chosen, so the contrast and outline colours derived from
    // it match the fill of this state.
    const GamepadRGBAColor base = Appearance::representativeColor(fill);

    GamepadResolvedControlPresentation result;
    result.fillStyle = fill.normalized();
    result.foregroundColor =
        GamepadRGBAColor::fromColor(Appearance::controlContentColor(layout, appliedAccent, pressed, scheme),
                                    Appearance::contrastColor(base))
            .normalized();
    result.strokeColor =
        GamepadRGBAColor::fromColor(Appearance::controlStrokeColor(layout, appliedAccent, pressed, scheme),
                                    Appearance::outlineColor(base))
            .normalized();

    // With a strength of 1 the resting shadow has radius 1 and drop 2, and the pressed one radius
    // 2 and drop 1 with four times the opacity. At 0.1 the radius stops at its floor, 0.25 resting
    // and 0.5 pressed, while the drop still shrinks to 0.2 and 0.1.
    const double s = layout.shadowStrength;
    result.strokeWidth = pressed ? 2 : 1;
    result.shadowColor = GamepadRGBAColor{0, 0, 0, (pressed ? 0.16 : 0.04) * s}.normalized();
    // A strength that is not a number gives 0.5 pressed and passes through std::max to become 0 otherwise.
    const double radius = pressed ? (s >= 0.25 ? 2 * s : 0.5) : std::max(s, 0.25);
    result.shadowRadius = lowerBoundClamped(radius, 0, maximumShadowRadius);
    result.shadowX = 0;
    result.shadowY = lowerBoundClamped(pressed ? s : 2 * s, -maximumShadowOffset, maximumShadowOffset);
    // This and the values around it are only starting points, which a token or visual style below
    // can replace for the state.
    result.scale = pressed ? 0.96 : 1;
    result.glowColor.reset();
    result.glowRadius = 0;
    result.blurRadius = 0;
    result.opacity = state == GamepadControlPresentationState::disabled ? disabledOpacity : 1;
    result.icon = layout.icon ? layout.icon->normalized() : std::nullopt;
    setHaptics(result, GamepadHapticFeedback::defaultFeedback());
    applyOwnHaptics(result, layout);

    // A token counts only when its list names this kind of control, so an empty list applies to
    // none.
    if (const auto token = document.styleLibrary.token(layout.styleID)) {
        if (std::find(token->appliesTo.begin(), token->appliesTo.end(), kind) != token->appliesTo.end())
            result.applyingState(token->visualStyle, state);
    }
    // Laid after the token, so where both set a value for this state the control's own style wins.
    if (layout.visualStyle)
        result.applyingState(*layout.visualStyle, state);
    // Needed again because the styles above may have replaced the icon. A layout icon that
    // normalises to nothing leaves theirs in place.
    if (layout.icon) {
        if (auto icon = layout.icon->normalized())
            result.icon = std::move(icon);
    }
    applyOwnHaptics(result, layout);
    return result;
}

void GamepadResolvedControlPresentation::applyingState(const GamepadControlVisualStyle& style,
                                                       GamepadControlPresentationState state) {
    // An empty style stands in when normalising yields none, so the steps below need no case for
    // it.
    const GamepadControlVisualStyle normalizedStyle =
        style.normalized().value_or(GamepadControlVisualStyle::empty());
    const GamepadControlStateStyle overrides = normalizedStyle.stateStyle(state).normalized();
    if (overrides.fillStyle)
        fillStyle = overrides.fillStyle->normalized();
    if (overrides.foregroundColor)
        foregroundColor = *overrides.foregroundColor;
    if (overrides.strokeColor)
        strokeColor = *overrides.strokeColor;
    if (overrides.strokeWidth)
        strokeWidth = *overrides.strokeWidth;
    if (overrides.shadowColor)
        shadowColor = *overrides.shadowColor;
    if (overrides.shadowRadius)
        shadowRadius = *overrides.shadowRadius;
    if (overrides.shadowX)
        shadowX = *overrides.shadowX;
    if (overrides.shadowY)
        shadowY = *overrides.shadowY;
    // An override can replace a glow colour but not remove one: unset means that the colour of an
    // earlier layer stays.
    if (overrides.glowColor)
        glowColor = *overrides.glowColor;
    if (overrides.glowRadius)
        glowRadius = *overrides.glowRadius;
    if (overrides.opacity)
        opacity = *overrides.opacity;
    if (overrides.scale)
        scale = *overrides.scale;
    if (overrides.blurRadius)
        blurRadius = *overrides.blurRadius;
    // The icon and the haptics come from the style as a whole, not from its state part, so they
    // apply in whichever state is being resolved.
    if (normalizedStyle.icon) {
        if (auto own = normalizedStyle.icon->normalized())
            icon = std::move(own);
    }
    applyOwnHaptics(*this, normalizedStyle);
}

QColor GamepadResolvedControlPresentation::foregroundDrawingColor() const {
    return displayColor(foregroundColor);
}

QColor GamepadResolvedControlPresentation::strokeDrawingColor() const {
    return displayColor(strokeColor);
}

QColor GamepadResolvedControlPresentation::shadowDrawingColor() const {
    return displayColor(shadowColor);
}

std::optional<QColor> GamepadResolvedControlPresentation::glowDrawingColor() const {
    if (!glowColor)
        return std::nullopt;
    return displayColor(*glowColor);
}

}  // namespace tavelo
