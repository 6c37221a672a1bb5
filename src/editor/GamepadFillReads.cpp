/*
 * Answers each question in layers: the target's own value for the scheme if it has one, else a
 * value derived from the accent or a default. Controls are read through their resolved layout, the
 * background through the appearance functions. currentFill is the base for the gradient, tile and
 * image readers, which take its content when the kind matches and otherwise build a starting
 * value. Results are returned by value, so a caller can alter one and hand it to a write without
 * touching the document.
 */
#include "editor/GamepadFillReads.h"

#include "designer/GamepadControlLayoutAccess.h"
#include "model/render/GamepadKeypadAppearance.h"

namespace tavelo::GamepadFillReads {

namespace Appearance = GamepadKeypadAppearance;

namespace {

// Opaque black for dark and opaque white for light, used when the document gives no background
// fill.
GamepadRGBAColor defaultBackgroundColor(ColorScheme scheme) {
    return isDark(scheme) ? GamepadRGBAColor{0, 0, 0, 1} : GamepadRGBAColor{1, 1, 1, 1};
}

}  // namespace

GamepadButtonCustomization resolvedCustomization(const GamepadCustomization& document,
                                                 const GamepadControlIdentity& identity) {
    return controlLayout(document, identity);
}

GamepadAccentStyle effectiveAccentStyle(const GamepadCustomization& document,
                                        const GamepadControlIdentity& identity) {
    return resolvedCustomization(document, identity).accentStyle.value_or(document.accentStyle);
}

// An own fill wins over the accent whatever its kind, since representativeColor reduces it to a
// single colour.
GamepadRGBAColor solidFillColor(const GamepadCustomization& document, const GamepadControlIdentity& identity,
                                ColorScheme scheme) {
    const GamepadButtonCustomization layout = resolvedCustomization(document, identity);
    if (const auto fill = layout.fillStyleForScheme(isDark(scheme)))
        return Appearance::representativeColor(*fill).normalized();
    // Same precedence as effectiveAccentStyle, applied to the layout already at hand instead of
    // resolving the control again; the two must stay in step.
    const GamepadAccentStyle accent = layout.accentStyle.value_or(document.accentStyle);
    return GamepadRGBAColor::fromColor(Appearance::subtleColor(accent, scheme),
                                       GamepadRGBAColor::fallbackGrey())
        .normalized();
}

GamepadFillStyle currentFill(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                             ColorScheme scheme) {
    if (target.isBackground()) {
        if (auto fill = Appearance::backgroundFillStyle(document, scheme))
            return *fill;
        return GamepadFillStyle::solid(defaultBackgroundColor(scheme));
    }
    // Safe to dereference, because a target without an identity is the background and has returned
    // above.
    const GamepadControlIdentity& identity = *target.identity();
    if (auto fill = resolvedCustomization(document, identity).fillStyleForScheme(isDark(scheme)))
        return *fill;
    // With no own fill, solidFillColor falls through to the accent, so the result is a solid fill
    // of its subtle colour.
    return GamepadFillStyle::solid(solidFillColor(document, identity, scheme));
}

GamepadRGBAColor currentColor(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                              ColorScheme scheme) {
    if (target.isBackground())
        return Appearance::backgroundColor(document, scheme);
    return solidFillColor(document, *target.identity(), scheme);
}

GamepadGradientFill currentGradient(const GamepadCustomization& document,
                                    const GamepadFillEditorTarget& target, ColorScheme scheme) {
    // Held in a local because the pointer taken from it below must stay valid until the normalized
    // value is made.
    const GamepadFillStyle fill = currentFill(document, target, scheme);
    if (const GamepadGradientFill* gradient = fill.gradient())
        return gradient->normalized();
    return GamepadGradientFill::defaultStops(currentColor(document, target, scheme));
}

GamepadTileFill currentTileFill(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                                ColorScheme scheme) {
    const GamepadFillStyle fill = currentFill(document, target, scheme);
    if (const GamepadTileFill* tile = fill.tile())
        return tile->normalized();
    // A control with a solid red fill gets a tile based on that red; one with a gradient gets a
    // tile based on the gradient's representative colour.
    return GamepadTileFill::fromBaseColor(currentColor(document, target, scheme));
}

GamepadImageFill currentImageFill(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                                  ColorScheme scheme) {
    const GamepadFillStyle fill = currentFill(document, target, scheme);
    if (const GamepadImageFill* image = fill.image())
        return image->normalized();
    // Unlike the gradient and tile readers, this fallback ignores the current colour.
    return GamepadImageFill{};
}

// currentFill returns a fill even for a target without its own, so its result cannot answer this
// question.
bool hasCustomFill(const GamepadCustomization& document, const GamepadFillEditorTarget& target,
                   ColorScheme scheme) {
    if (target.isBackground())
        return Appearance::hasCustomBackground(document, scheme);
    return resolvedCustomization(document, *target.identity()).hasFillStyle(isDark(scheme));
}

// The knob's own colour comes first, then one derived from the layout and accent, so the caller
// gets a colour in either case.
GamepadRGBAColor thumbstickColor(const GamepadCustomization& document, const GamepadControlIdentity& identity,
                                 ColorScheme scheme) {
    const GamepadButtonCustomization layout = resolvedCustomization(document, identity);
    if (const auto knob = layout.joystickKnobColorForScheme(isDark(scheme)))
        return knob->normalized();
    // The colour that reads on the face (black or white over a fill, else the accent's content colour),
    // so a knob made visible again never melts into the face.
    const GamepadAccentStyle accent = layout.accentStyle.value_or(document.accentStyle);
    return GamepadRGBAColor::fromColor(Appearance::controlContentColor(layout, accent, false, scheme),
                                       GamepadRGBAColor::fallbackGrey())
        .normalized();
}

bool hasCustomKnobColor(const GamepadCustomization& document, const GamepadControlIdentity& identity,
                        ColorScheme scheme) {
    return resolvedCustomization(document, identity).joystickKnobColorForScheme(isDark(scheme)).has_value();
}

// Only an identity with a uuid can match an entry in customButtons, so one without is answered
// false before the search.
bool isJoystickControl(const GamepadCustomization& document, const GamepadControlIdentity& identity) {
    const std::optional<QUuid> uuid = identity.uuid();
    if (!uuid)
        return false;
    for (const GamepadCustomButton& control : document.customButtons) {
        // The first entry with the id decides, and its kind is read after normalizing rather than
        // from the stored value.
        if (control.id == *uuid)
            return control.normalized().controlKind == GamepadCustomControlKind::joystick;
    }
    // A uuid matching no custom button is not an error; it counts as no joystick.
    return false;
}

}  // namespace tavelo::GamepadFillReads
