/*
 * Resolves a keypad's stored colour settings into the colours painted for one scheme. Backgrounds
 * follow a fixed precedence of slots, and setting a background rewrites those slots. Controls
 * start from the layout's fill for the scheme: its pressed or resting form is reduced to one
 * representative colour, which decides black or white content and gives the outline. Without a
 * fill, the colours come from the accent's design tokens. Knobs use their own colour, or else a
 * faded copy of the control's content colour. No state is kept between calls; only the functions
 * taking the document by non-const reference change it.
 */
#include "model/render/GamepadKeypadAppearance.h"

#include <algorithm>
#include <cmath>

#include "model/render/DisplayColor.h"

namespace tavelo::GamepadKeypadAppearance {

namespace {

using Geist::ColorToken;

constexpr double contrastThreshold = 0.56;  // luminance above which content turns black
constexpr double pressedDarkening = 0.74;
constexpr double outlineDarkening = 0.76;
constexpr double outlineAlphaLift = 0.14;
constexpr double outlineMinimumAlpha = 0.32;
// Compared with the knob's alpha in resolvedKnobStrokeColor(), before the outline rule lifts it.
constexpr double invisibleKnobAlpha = 0.001;  // a knob this faint gets no ring at all

const GamepadRGBAColor opaqueBlack{0, 0, 0, 1};
const GamepadRGBAColor opaqueWhite{1, 1, 1, 1};

bool usesGreyTokens(GamepadAccentStyle accent) {
    return accent == GamepadAccentStyle::monochrome || accent == GamepadAccentStyle::amber;
}

QColor tokenColor(ColorToken token, ColorScheme scheme) {
    return Geist::color(token, scheme);
}

// The luminance rule on the representative colour of the fill as drawn in that state.
GamepadRGBAColor pressedRepresentativeColor(const GamepadFillStyle& fill, bool pressed) {
    return representativeColor(fill.pressedVariant(pressed));
}

// The outline rule's result is already a screen colour: normalising it again would map a darkened colour
// that happens to be a legacy palette entry (#E06500 darkens to #AA4D00) to that entry's grey.
QColor outlineDisplayColor(const GamepadRGBAColor& color) {
    const GamepadRGBAColor outline = outlineColor(color);
    return QColor::fromRgbF(float(outline.red), float(outline.green), float(outline.blue),
                            float(outline.alpha));
}

}  // namespace

std::optional<GamepadFillStyle> backgroundFillStyle(const GamepadCustomization& document,
                                                    ColorScheme scheme) {
    const bool dark = isDark(scheme);
    const auto& own = dark ? document.backgroundDarkFillStyle : document.backgroundLightFillStyle;
    const auto& color = dark ? document.backgroundDarkColor : document.backgroundLightColor;
    // The order matters: a shared fill outranks the scheme's plain colour, so a document with both
    // a shared fill and a dark colour shows the shared fill in dark.
    if (own)
        return own->normalized();
    if (document.backgroundFillStyle)
        return document.backgroundFillStyle->normalized();
    if (color)
        return GamepadFillStyle::solid(*color).normalized();
    return std::nullopt;
}

GamepadRGBAColor backgroundColor(const GamepadCustomization& document, ColorScheme scheme) {
    if (const auto fill = backgroundFillStyle(document, scheme))
        return representativeColor(*fill);
    return isDark(scheme) ? opaqueBlack : opaqueWhite;
}

// Tests the same three sources as backgroundFillStyle(), so it is true exactly when that function
// returns a fill. A source added to one has to be added to the other.
bool hasCustomBackground(const GamepadCustomization& document, ColorScheme scheme) {
    if (isDark(scheme))
        return document.backgroundDarkFillStyle || document.backgroundFillStyle ||
               document.backgroundDarkColor;
    return document.backgroundLightFillStyle || document.backgroundFillStyle || document.backgroundLightColor;
}

void splitSharedBackgroundFill(GamepadCustomization& document) {
    if (!document.backgroundFillStyle)
        return;
    // Copied by value because both slots may need it after the shared fill is reset.
    const GamepadFillStyle shared = document.backgroundFillStyle->normalized();
    if (!document.backgroundLightFillStyle)
        document.backgroundLightFillStyle = shared;
    if (!document.backgroundDarkFillStyle)
        document.backgroundDarkFillStyle = shared;
    document.backgroundFillStyle.reset();
}

void setBackgroundFillStyle(GamepadCustomization& document, const GamepadFillStyle& fill,
                            ColorScheme scheme) {
    // Must run before the slot is written. With only a shared fill and a new dark one, the light
    // slot receives the shared fill, the dark slot receives it too, and the dark copy is then
    // overwritten below.
    splitSharedBackgroundFill(document);
    if (isDark(scheme)) {
        document.backgroundDarkFillStyle = fill.normalized();
        // The new fill already outranks this colour, but a colour left here would show again if
        // the slot were later emptied.
        document.backgroundDarkColor.reset();
    } else {
        document.backgroundLightFillStyle = fill.normalized();
        document.backgroundLightColor.reset();
    }
}

GamepadRGBAColor representativeColor(const GamepadFillStyle& fill) {
    switch (fill.kind()) {
        case GamepadFillStyle::Kind::solid:
            // Each case dereferences the accessor that belongs to its kind, so kind() and the
            // stored fill have to agree.
            return fill.solidColor()->normalized();
        case GamepadFillStyle::Kind::gradient:
            return fill.gradient()->normalized().averageColor().normalized();
        case GamepadFillStyle::Kind::tile:
            return fill.tile()->normalized().representativeColor().normalized();
        case GamepadFillStyle::Kind::image:
            // The picture's pixels are not looked at, only its opacity. If normalising leaves
            // these components alone, their luminance is about 0.12, so content over an image is
            // white however bright the image is.
            return GamepadRGBAColor{0.12, 0.12, 0.14, fill.image()->normalized().opacity}.normalized();
    }
    return GamepadRGBAColor::fallbackGrey();
}

GamepadRGBAColor contrastColor(const GamepadRGBAColor& color) {
    const GamepadRGBAColor c = color.normalized();
    // A colour that normalises to pure green reaches 0.587 and gets black content; pure red
    // reaches 0.299 and gets white. Exactly 0.56 still gives white, as the comparison is strict.
    const double luminance = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
    return luminance > contrastThreshold ? opaqueBlack : opaqueWhite;
}

GamepadRGBAColor outlineColor(const GamepadRGBAColor& color) {
    const GamepadRGBAColor c = color.normalized();
    // Alpha is lifted, then raised to the minimum, then capped: 0.5 gives 0.64, 0.1 gives 0.24 and
    // so 0.32, and 0.9 gives 1.04 and so 1. Even a fully clear colour therefore gets a visible
    // outline.
    return GamepadRGBAColor{std::min(c.red * outlineDarkening, 1.0),
                            std::min(c.green * outlineDarkening, 1.0),
                            std::min(c.blue * outlineDarkening, 1.0),
                            std::min(std::max(c.alpha + outlineAlphaLift, outlineMinimumAlpha), 1.0)};
}

// Unlike outlineColor(), this does not normalise its argument, and it sets no upper bound on the
// result. The knob functions below normalise the colour before passing it in.
GamepadRGBAColor pressedKnobColor(const GamepadRGBAColor& color) {
    // `!(x > 0)` also catches not-a-number.
    auto darken = [](double component) {
        const double product = component * pressedDarkening;
        return product > 0 ? product : 0.0;
    };
    return GamepadRGBAColor{darken(color.red), darken(color.green), darken(color.blue), color.alpha};
}

ColorToken strongColorToken(GamepadAccentStyle accent) {
    switch (accent) {
        case GamepadAccentStyle::blue:
            return ColorToken::blue900;
        case GamepadAccentStyle::green:
            return ColorToken::green900;
        case GamepadAccentStyle::purple:
            return ColorToken::purple900;
        case GamepadAccentStyle::pink:
            return ColorToken::pink900;
        case GamepadAccentStyle::monochrome:
        case GamepadAccentStyle::amber:
            break;
    }
    // Monochrome and amber leave the switch to reach this grey, and so would a value outside the
    // enumeration.
    return ColorToken::gray1000;
}

ColorToken subtleColorToken(GamepadAccentStyle accent) {
    switch (accent) {
        case GamepadAccentStyle::blue:
            return ColorToken::blue100;
        case GamepadAccentStyle::green:
            return ColorToken::green100;
        case GamepadAccentStyle::purple:
            return ColorToken::purple100;
        case GamepadAccentStyle::pink:
            return ColorToken::pink100;
        case GamepadAccentStyle::monochrome:
        case GamepadAccentStyle::amber:
            break;
    }
    return ColorToken::gray100;
}

ColorToken midColorToken(GamepadAccentStyle accent) {
    switch (accent) {
        case GamepadAccentStyle::blue:
            return ColorToken::blue400;
        case GamepadAccentStyle::green:
            return ColorToken::green400;
        case GamepadAccentStyle::purple:
            return ColorToken::purple400;
        case GamepadAccentStyle::pink:
            return ColorToken::pink400;
        case GamepadAccentStyle::monochrome:
        case GamepadAccentStyle::amber:
            break;
    }
    // The grey families take a translucent token here, where the strong and subtle roles take
    // gray1000 and gray100.
    return ColorToken::grayAlpha400;
}

QColor strongColor(GamepadAccentStyle accent, ColorScheme scheme) {
    return tokenColor(strongColorToken(accent), scheme);
}

QColor subtleColor(GamepadAccentStyle accent, ColorScheme scheme) {
    return tokenColor(subtleColorToken(accent), scheme);
}

QColor midColor(GamepadAccentStyle accent, ColorScheme scheme) {
    return tokenColor(midColorToken(accent), scheme);
}

QColor accentContentColor(bool pressed, ColorScheme scheme, GamepadAccentStyle accent) {
    // While pressed the accent is ignored: every family shares the background token.
    return pressed ? tokenColor(ColorToken::background100, scheme) : strongColor(accent, scheme);
}

QColor accentStrokeColor(bool pressed, ColorScheme scheme, GamepadAccentStyle accent) {
    // At rest this is the same token midColor() gives these families. Pressing moves them to
    // grayAlpha600, while the coloured families jump from their 400 shade to their 900 shade.
    if (usesGreyTokens(accent))
        return tokenColor(pressed ? ColorToken::grayAlpha600 : ColorToken::grayAlpha400, scheme);
    return pressed ? strongColor(accent, scheme) : midColor(accent, scheme);
}

QColor controlContentColor(const GamepadButtonCustomization& layout, GamepadAccentStyle accent, bool pressed,
                           ColorScheme scheme) {
    const auto fill = layout.fillStyleForScheme(isDark(scheme));
    if (!fill)
        return accentContentColor(pressed, scheme, accent);
    // Contrast is judged on the fill in its current state, so a label can flip on press: if the
    // fill's luminance drops from 0.6 to 0.444, the content goes from black to white.
    return displayColor(contrastColor(pressedRepresentativeColor(*fill, pressed)));
}

QColor controlStrokeColor(const GamepadButtonCustomization& layout, GamepadAccentStyle accent, bool pressed,
                          ColorScheme scheme) {
    const auto fill = layout.fillStyleForScheme(isDark(scheme));
    if (!fill)
        return accentStrokeColor(pressed, scheme, accent);
    return outlineDisplayColor(pressedRepresentativeColor(*fill, pressed));
}

QColor resolvedKnobColor(const GamepadButtonCustomization& layout, GamepadAccentStyle accent, bool pressed,
                         ColorScheme scheme) {
    const auto knob = layout.joystickKnobColorForScheme(isDark(scheme));
    // The pressed state is already part of the content colour, so no further darkening is applied
    // here. The fade multiplies the alpha: opaque content ends at 0.3 in dark and 0.18 otherwise.
    if (!knob)
        return atOpacity(controlContentColor(layout, accent, pressed, scheme), isDark(scheme) ? 0.3 : 0.18);
    GamepadRGBAColor color = knob->normalized();
    if (pressed)
        color = pressedKnobColor(color);
    return displayColor(color);
}

QColor resolvedKnobStrokeColor(const GamepadButtonCustomization& layout, GamepadAccentStyle accent,
                               bool pressed, ColorScheme scheme) {
    const auto knob = layout.joystickKnobColorForScheme(isDark(scheme));
    if (!knob)
        return atOpacity(controlContentColor(layout, accent, pressed, scheme), 0.34);
    GamepadRGBAColor color = knob->normalized();
    if (pressed)
        color = pressedKnobColor(color);
    // Has to come before the outline rule, which would raise an alpha of 0 to 0.32 and draw a ring
    // around a knob that cannot be seen. Darkening keeps alpha, so the pressed state does not
    // change the outcome.
    if (color.alpha <= invisibleKnobAlpha)
        return QColor::fromRgbF(0, 0, 0, 0);
    return outlineDisplayColor(color);
}

QColor atOpacity(QColor color, double opacity) {
    // Scales the existing alpha instead of replacing it: 0.5 at an opacity of 0.34 gives 0.17. The
    // clamp keeps the result within 0 to 1 when the opacity passed in is outside that range.
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

}  // namespace tavelo::GamepadKeypadAppearance
