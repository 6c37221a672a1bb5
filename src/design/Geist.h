#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>

#include "design/ColorScheme.h"
#include "protocol/coding/EnumCoding.h"

// The helper's design system: colour tokens with a light and a dark value, text styles, and the sizes
// and variants of its controls. Keypad controls draw with their document's own colours instead.
namespace tavelo::Geist {

// 96 colour tokens: six named ones, then nine families of ten steps (100 to 1000). The order is a
// contract: keypad accents pick tokens by position.
enum class ColorToken : quint8 {
    primary,
    secondary,
    tertiary,
    neutral,
    background100,
    background200,
    gray100,
    gray200,
    gray300,
    gray400,
    gray500,
    gray600,
    gray700,
    gray800,
    gray900,
    gray1000,
    grayAlpha100,
    grayAlpha200,
    grayAlpha300,
    grayAlpha400,
    grayAlpha500,
    grayAlpha600,
    grayAlpha700,
    grayAlpha800,
    grayAlpha900,
    grayAlpha1000,
    blue100,
    blue200,
    blue300,
    blue400,
    blue500,
    blue600,
    blue700,
    blue800,
    blue900,
    blue1000,
    red100,
    red200,
    red300,
    red400,
    red500,
    red600,
    red700,
    red800,
    red900,
    red1000,
    amber100,
    amber200,
    amber300,
    amber400,
    amber500,
    amber600,
    amber700,
    amber800,
    amber900,
    amber1000,
    green100,
    green200,
    green300,
    green400,
    green500,
    green600,
    green700,
    green800,
    green900,
    green1000,
    teal100,
    teal200,
    teal300,
    teal400,
    teal500,
    teal600,
    teal700,
    teal800,
    teal900,
    teal1000,
    purple100,
    purple200,
    purple300,
    purple400,
    purple500,
    purple600,
    purple700,
    purple800,
    purple900,
    purple1000,
    pink100,
    pink200,
    pink300,
    pink400,
    pink500,
    pink600,
    pink700,
    pink800,
    pink900,
    pink1000,
};

constexpr std::size_t colorTokenCount = 96;

// Text styles, in their fixed order.
enum class TypographyToken : quint8 {
    heading72,
    heading64,
    heading56,
    heading48,
    heading40,
    heading32,
    heading24,
    heading20,
    heading16,
    heading14,
    button16,
    button14,
    button12,
    label20,
    label18,
    label16,
    label14,
    label14Mono,
    label13,
    label13Mono,
    label12,
    label12Mono,
    copy24,
    copy20,
    copy18,
    copy16,
    copy14,
    copy14Mono,
    copy13,
    copy13Mono,
};

constexpr std::size_t typographyTokenCount = 30;

enum class FontWeight : quint8 { regular, medium, semibold };

// Sizes, line heights and tracking are in points; on Linux a point of the design is one pixel.
struct TypographyMetrics {
    bool mono = false;  // the monospaced family
    qreal size = 0;
    FontWeight weight = FontWeight::regular;
    qreal lineHeight = 0;
    qreal tracking = 0;
};

enum class ButtonVariant : quint8 { primary, secondary, tertiary, error };
enum class ControlSize : quint8 { small, medium, large };

inline size_t qHash(ColorToken token, size_t seed = 0) noexcept {
    return ::qHash(quint8(token), seed);
}

// Hexadecimal text ("#rrggbb", or "#rrggbbaa" with opacity last) of every token, built on first use
// (thread-safe) and read-only afterwards.
const QHash<ColorToken, QString>& lightPalette();
const QHash<ColorToken, QString>& darkPalette();

// The token's text in the scheme's palette.
QString hex(ColorToken token, ColorScheme scheme);

// sRGB colour of hexadecimal text. Characters that are not letters or digits are dropped at both ends;
// six characters remaining read as rgb, eight as rgba; any other count gives opaque black. The digits
// are read like a hexadecimal number scanner does (optional "0x", stops at the first non-digit).
QColor color(QStringView text);

// The colour every piece of chrome uses for a token in a scheme.
QColor color(ColorToken token, ColorScheme scheme);

const TypographyMetrics& metrics(TypographyToken token);

// The family name the design asks for: "Geist Mono" or "Geist Sans".
QString familyName(TypographyToken token);

// The font for a text style: the design family when it is installed, else the system font (the
// system fixed font for the monospaced styles), at the style's size in pixels so it does not follow
// the desktop's text scaling, with the style's weight and tracking. Needs a QGuiApplication.
QFont font(TypographyToken token);
// The style's font with digits of one width, so a changing number does not shift: the monospaced
// family at the style's size, weight and tracking (this toolkit cannot ask a proportional font for its
// tabular figures).
QFont monospacedDigitFont(TypographyToken token);

// Extra space between lines: line height minus size, never negative.
qreal lineSpacing(TypographyToken token);

// Control metrics in points.
qreal controlHeight(ControlSize size);            // 32, 40, 48
qreal buttonHorizontalPadding(ControlSize size);  // 6, 10, 14

}  // namespace tavelo::Geist

namespace tavelo {

// Case names only; tokens are never written to JSON. The table gives the order checks and allCases().
template <>
struct EnumTraits<Geist::ColorToken> {
    static constexpr std::array<EnumCase<Geist::ColorToken>, Geist::colorTokenCount> cases{{
        {Geist::ColorToken::primary, "primary"},
        {Geist::ColorToken::secondary, "secondary"},
        {Geist::ColorToken::tertiary, "tertiary"},
        {Geist::ColorToken::neutral, "neutral"},
        {Geist::ColorToken::background100, "background100"},
        {Geist::ColorToken::background200, "background200"},
        {Geist::ColorToken::gray100, "gray100"},
        {Geist::ColorToken::gray200, "gray200"},
        {Geist::ColorToken::gray300, "gray300"},
        {Geist::ColorToken::gray400, "gray400"},
        {Geist::ColorToken::gray500, "gray500"},
        {Geist::ColorToken::gray600, "gray600"},
        {Geist::ColorToken::gray700, "gray700"},
        {Geist::ColorToken::gray800, "gray800"},
        {Geist::ColorToken::gray900, "gray900"},
        {Geist::ColorToken::gray1000, "gray1000"},
        {Geist::ColorToken::grayAlpha100, "grayAlpha100"},
        {Geist::ColorToken::grayAlpha200, "grayAlpha200"},
        {Geist::ColorToken::grayAlpha300, "grayAlpha300"},
        {Geist::ColorToken::grayAlpha400, "grayAlpha400"},
        {Geist::ColorToken::grayAlpha500, "grayAlpha500"},
        {Geist::ColorToken::grayAlpha600, "grayAlpha600"},
        {Geist::ColorToken::grayAlpha700, "grayAlpha700"},
        {Geist::ColorToken::grayAlpha800, "grayAlpha800"},
        {Geist::ColorToken::grayAlpha900, "grayAlpha900"},
        {Geist::ColorToken::grayAlpha1000, "grayAlpha1000"},
        {Geist::ColorToken::blue100, "blue100"},
        {Geist::ColorToken::blue200, "blue200"},
        {Geist::ColorToken::blue300, "blue300"},
        {Geist::ColorToken::blue400, "blue400"},
        {Geist::ColorToken::blue500, "blue500"},
        {Geist::ColorToken::blue600, "blue600"},
        {Geist::ColorToken::blue700, "blue700"},
        {Geist::ColorToken::blue800, "blue800"},
        {Geist::ColorToken::blue900, "blue900"},
        {Geist::ColorToken::blue1000, "blue1000"},
        {Geist::ColorToken::red100, "red100"},
        {Geist::ColorToken::red200, "red200"},
        {Geist::ColorToken::red300, "red300"},
        {Geist::ColorToken::red400, "red400"},
        {Geist::ColorToken::red500, "red500"},
        {Geist::ColorToken::red600, "red600"},
        {Geist::ColorToken::red700, "red700"},
        {Geist::ColorToken::red800, "red800"},
        {Geist::ColorToken::red900, "red900"},
        {Geist::ColorToken::red1000, "red1000"},
        {Geist::ColorToken::amber100, "amber100"},
        {Geist::ColorToken::amber200, "amber200"},
        {Geist::ColorToken::amber300, "amber300"},
        {Geist::ColorToken::amber400, "amber400"},
        {Geist::ColorToken::amber500, "amber500"},
        {Geist::ColorToken::amber600, "amber600"},
        {Geist::ColorToken::amber700, "amber700"},
        {Geist::ColorToken::amber800, "amber800"},
        {Geist::ColorToken::amber900, "amber900"},
        {Geist::ColorToken::amber1000, "amber1000"},
        {Geist::ColorToken::green100, "green100"},
        {Geist::ColorToken::green200, "green200"},
        {Geist::ColorToken::green300, "green300"},
        {Geist::ColorToken::green400, "green400"},
        {Geist::ColorToken::green500, "green500"},
        {Geist::ColorToken::green600, "green600"},
        {Geist::ColorToken::green700, "green700"},
        {Geist::ColorToken::green800, "green800"},
        {Geist::ColorToken::green900, "green900"},
        {Geist::ColorToken::green1000, "green1000"},
        {Geist::ColorToken::teal100, "teal100"},
        {Geist::ColorToken::teal200, "teal200"},
        {Geist::ColorToken::teal300, "teal300"},
        {Geist::ColorToken::teal400, "teal400"},
        {Geist::ColorToken::teal500, "teal500"},
        {Geist::ColorToken::teal600, "teal600"},
        {Geist::ColorToken::teal700, "teal700"},
        {Geist::ColorToken::teal800, "teal800"},
        {Geist::ColorToken::teal900, "teal900"},
        {Geist::ColorToken::teal1000, "teal1000"},
        {Geist::ColorToken::purple100, "purple100"},
        {Geist::ColorToken::purple200, "purple200"},
        {Geist::ColorToken::purple300, "purple300"},
        {Geist::ColorToken::purple400, "purple400"},
        {Geist::ColorToken::purple500, "purple500"},
        {Geist::ColorToken::purple600, "purple600"},
        {Geist::ColorToken::purple700, "purple700"},
        {Geist::ColorToken::purple800, "purple800"},
        {Geist::ColorToken::purple900, "purple900"},
        {Geist::ColorToken::purple1000, "purple1000"},
        {Geist::ColorToken::pink100, "pink100"},
        {Geist::ColorToken::pink200, "pink200"},
        {Geist::ColorToken::pink300, "pink300"},
        {Geist::ColorToken::pink400, "pink400"},
        {Geist::ColorToken::pink500, "pink500"},
        {Geist::ColorToken::pink600, "pink600"},
        {Geist::ColorToken::pink700, "pink700"},
        {Geist::ColorToken::pink800, "pink800"},
        {Geist::ColorToken::pink900, "pink900"},
        {Geist::ColorToken::pink1000, "pink1000"},
    }};
};
static_assert(enumTableIsInOrder<Geist::ColorToken>());

template <>
struct EnumTraits<Geist::TypographyToken> {
    static constexpr std::array<EnumCase<Geist::TypographyToken>, Geist::typographyTokenCount> cases{{
        {Geist::TypographyToken::heading72, "heading72"},
        {Geist::TypographyToken::heading64, "heading64"},
        {Geist::TypographyToken::heading56, "heading56"},
        {Geist::TypographyToken::heading48, "heading48"},
        {Geist::TypographyToken::heading40, "heading40"},
        {Geist::TypographyToken::heading32, "heading32"},
        {Geist::TypographyToken::heading24, "heading24"},
        {Geist::TypographyToken::heading20, "heading20"},
        {Geist::TypographyToken::heading16, "heading16"},
        {Geist::TypographyToken::heading14, "heading14"},
        {Geist::TypographyToken::button16, "button16"},
        {Geist::TypographyToken::button14, "button14"},
        {Geist::TypographyToken::button12, "button12"},
        {Geist::TypographyToken::label20, "label20"},
        {Geist::TypographyToken::label18, "label18"},
        {Geist::TypographyToken::label16, "label16"},
        {Geist::TypographyToken::label14, "label14"},
        {Geist::TypographyToken::label14Mono, "label14Mono"},
        {Geist::TypographyToken::label13, "label13"},
        {Geist::TypographyToken::label13Mono, "label13Mono"},
        {Geist::TypographyToken::label12, "label12"},
        {Geist::TypographyToken::label12Mono, "label12Mono"},
        {Geist::TypographyToken::copy24, "copy24"},
        {Geist::TypographyToken::copy20, "copy20"},
        {Geist::TypographyToken::copy18, "copy18"},
        {Geist::TypographyToken::copy16, "copy16"},
        {Geist::TypographyToken::copy14, "copy14"},
        {Geist::TypographyToken::copy14Mono, "copy14Mono"},
        {Geist::TypographyToken::copy13, "copy13"},
        {Geist::TypographyToken::copy13Mono, "copy13Mono"},
    }};
};
static_assert(enumTableIsInOrder<Geist::TypographyToken>());

}  // namespace tavelo
