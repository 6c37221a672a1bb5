/*
 * Turns a button's variant, size, colour scheme and state into the finished values for painting
 * it. resolve() takes the colours from colorsFor(), which never sees the size, and the text style
 * and measures from the size. Nothing is kept between calls.
 */
#include "design/GeistButtonStyle.h"

namespace tavelo {

namespace {

using Geist::ButtonVariant;
using Geist::ColorToken;

// colorsFor() fills this by position and all three members are QColor, so reordering them would
// still compile but swap the colours.
struct ButtonColors {
    QColor background;
    QColor foreground;
    QColor border;
};

QColor clear() {
    return QColor(Qt::transparent);
}

ButtonColors colorsFor(ButtonVariant variant, ColorScheme scheme, GeistButtonStyle::State state) {
    const auto token = [scheme](ColorToken t) { return Geist::color(t, scheme); };
    // Tested before the variant, so a disabled button looks alike in every variant and `pressed`
    // has no effect on it.
    if (!state.enabled) {
        return {token(ColorToken::gray100), token(ColorToken::gray700), token(ColorToken::grayAlpha400)};
    }
    switch (variant) {
        case ButtonVariant::primary:
            return {token(state.pressed ? ColorToken::gray900 : ColorToken::gray1000),
                    token(ColorToken::background100), clear()};
        case ButtonVariant::secondary:
            return {token(state.pressed ? ColorToken::grayAlpha200 : ColorToken::background100),
                    token(ColorToken::gray1000),
                    token(state.pressed ? ColorToken::grayAlpha600 : ColorToken::grayAlpha400)};
        case ButtonVariant::tertiary:
            return {state.pressed ? token(ColorToken::grayAlpha200) : clear(), token(ColorToken::gray1000),
                    clear()};
        case ButtonVariant::error:
            // White on red reads in both schemes, so the label is not a token.
            return {token(state.pressed ? ColorToken::red900 : ColorToken::red800), QColor(Qt::white),
                    clear()};
    }
    // Reached only by a value outside the enumerators; the three colours are then invalid QColors.
    return {};
}

}  // namespace

GeistButtonAppearance GeistButtonStyle::resolve(ColorScheme scheme, State state) const {
    const ButtonColors colors = colorsFor(variant, scheme, state);
    // Small and medium share button14, so they differ only in height and padding.
    const auto textToken = size == Geist::ControlSize::large ? Geist::TypographyToken::button16
                                                             : Geist::TypographyToken::button14;
    GeistButtonAppearance appearance;
    appearance.text = GeistTypographyModifier{textToken}.resolve();
    appearance.foreground = colors.foreground;
    appearance.horizontalPadding = Geist::buttonHorizontalPadding(size);
    appearance.height = Geist::controlHeight(size);
    appearance.background = colors.background;
    appearance.border = colors.border;
    // Disabled buttons get a visible border from colorsFor() in every variant, so they need the
    // width too: a primary button goes from 0 to 1 when disabled.
    appearance.borderWidth = (variant == ButtonVariant::secondary || !state.enabled) ? 1 : 0;
    return appearance;
}

}  // namespace tavelo
