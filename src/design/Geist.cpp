#include "design/Geist.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

#include "protocol/coding/TextRules.h"

namespace tavelo::Geist {

namespace {

struct PaletteEntry {
    const char* light;
    const char* dark;
};

// By token position.
constexpr std::array<PaletteEntry, colorTokenCount> paletteTable{{
    {"#171717", "#ededed"},      // primary
    {"#4d4d4d", "#a0a0a0"},      // secondary
    {"#006bff", "#006efe"},      // tertiary
    {"#f2f2f2", "#1a1a1a"},      // neutral
    {"#ffffff", "#000000"},      // background100
    {"#fafafa", "#000000"},      // background200
    {"#f2f2f2", "#1a1a1a"},      // gray100
    {"#ebebeb", "#1f1f1f"},      // gray200
    {"#e6e6e6", "#292929"},      // gray300
    {"#eaeaea", "#2e2e2e"},      // gray400
    {"#c9c9c9", "#454545"},      // gray500
    {"#a8a8a8", "#878787"},      // gray600
    {"#8f8f8f", "#8f8f8f"},      // gray700
    {"#7d7d7d", "#7d7d7d"},      // gray800
    {"#4d4d4d", "#a0a0a0"},      // gray900
    {"#171717", "#ededed"},      // gray1000
    {"#0000000d", "#ffffff12"},  // grayAlpha100
    {"#00000015", "#ffffff17"},  // grayAlpha200
    {"#0000001a", "#ffffff21"},  // grayAlpha300
    {"#00000014", "#ffffff24"},  // grayAlpha400
    {"#00000036", "#ffffff3d"},  // grayAlpha500
    {"#0000003d", "#ffffff82"},  // grayAlpha600
    {"#00000070", "#ffffff8a"},  // grayAlpha700
    {"#00000082", "#ffffff78"},  // grayAlpha800
    {"#000000b3", "#ffffff9c"},  // grayAlpha900
    {"#000000e8", "#ffffffeb"},  // grayAlpha1000
    {"#f0f7ff", "#06193a"},      // blue100
    {"#e9f4ff", "#022248"},      // blue200
    {"#dfefff", "#002f62"},      // blue300
    {"#cae7ff", "#003674"},      // blue400
    {"#94ccff", "#00418b"},      // blue500
    {"#48aeff", "#0090ff"},      // blue600
    {"#006bff", "#006efe"},      // blue700
    {"#0059ec", "#005be7"},      // blue800
    {"#005ff2", "#47a8ff"},      // blue900
    {"#002359", "#eaf6ff"},      // blue1000
    {"#ffeeef", "#330a11"},      // red100
    {"#ffe8ea", "#440d13"},      // red200
    {"#ffe3e4", "#5d0e17"},      // red300
    {"#ffd7d6", "#6f101b"},      // red400
    {"#ffb1b3", "#88151f"},      // red500
    {"#ff676d", "#f32e40"},      // red600
    {"#fc0035", "#f13242"},      // red700
    {"#ea001d", "#e2162a"},      // red800
    {"#d8001b", "#ff565f"},      // red900
    {"#47000c", "#ffe9ed"},      // red1000
    {"#fff6de", "#2a1700"},      // amber100
    {"#fff4cf", "#361900"},      // amber200
    {"#fff1c1", "#502800"},      // amber300
    {"#ffdc73", "#5b3000"},      // amber400
    {"#ffc543", "#703e00"},      // amber500
    {"#ffa600", "#ed9a00"},      // amber600
    {"#ffae00", "#ffae00"},      // amber700
    {"#ff9300", "#ff9300"},      // amber800
    {"#aa4d00", "#ff9300"},      // amber900
    {"#561900", "#fff3d5"},      // amber1000
    {"#ecfdec", "#002608"},      // green100
    {"#e5fce7", "#00320b"},      // green200
    {"#d3fad1", "#003a0e"},      // green300
    {"#b9f5bc", "#004615"},      // green400
    {"#82eb8d", "#006717"},      // green500
    {"#4ce15e", "#00952d"},      // green600
    {"#28a948", "#00ac3a"},      // green700
    {"#279141", "#009432"},      // green800
    {"#107d32", "#00ca50"},      // green900
    {"#003a00", "#d8ffe4"},      // green1000
    {"#defffb", "#00231b"},      // teal100
    {"#ddfef6", "#002b22"},      // teal200
    {"#ccf9f1", "#003d34"},      // teal300
    {"#b1f7ec", "#004035"},      // teal400
    {"#52f0db", "#006354"},      // teal500
    {"#00e3c4", "#009e86"},      // teal600
    {"#00ac96", "#00aa95"},      // teal700
    {"#00927f", "#00927f"},      // teal800
    {"#007f70", "#00cfb7"},      // teal900
    {"#003f34", "#cbfff5"},      // teal1000
    {"#faf0ff", "#290c33"},      // purple100
    {"#f9f0ff", "#341142"},      // purple200
    {"#f6e8ff", "#47185e"},      // purple300
    {"#f2d9ff", "#541a76"},      // purple400
    {"#dfa7ff", "#642290"},      // purple500
    {"#c979ff", "#9440d5"},      // purple600
    {"#a000f8", "#9440d5"},      // purple700
    {"#8500d1", "#7d2bba"},      // purple800
    {"#7d00cc", "#c472fb"},      // purple900
    {"#2f004e", "#fbecff"},      // purple1000
    {"#ffe8f6", "#310d1e"},      // pink100
    {"#ffe8f3", "#420c25"},      // pink200
    {"#ffdfeb", "#571032"},      // pink300
    {"#ffd3e1", "#5d0c34"},      // pink400
    {"#fdb3cc", "#76063f"},      // pink500
    {"#f97ea7", "#ba0056"},      // pink600
    {"#f22782", "#f12b82"},      // pink700
    {"#e4106e", "#e7006d"},      // pink800
    {"#c41562", "#ff4d8d"},      // pink900
    {"#460523", "#ffe9f4"},      // pink1000
}};

// By token position.
constexpr std::array<TypographyMetrics, typographyTokenCount> typographyTable{{
    {false, 72, FontWeight::semibold, 72, -4.32},  // heading72
    {false, 64, FontWeight::semibold, 64, -3.84},  // heading64
    {false, 56, FontWeight::semibold, 56, -3.36},  // heading56
    {false, 48, FontWeight::semibold, 56, -2.88},  // heading48
    {false, 40, FontWeight::semibold, 48, -2.4},   // heading40
    {false, 32, FontWeight::semibold, 40, -1.28},  // heading32
    {false, 24, FontWeight::semibold, 32, -0.96},  // heading24
    {false, 20, FontWeight::semibold, 26, -0.4},   // heading20
    {false, 16, FontWeight::semibold, 24, -0.32},  // heading16
    {false, 14, FontWeight::semibold, 20, -0.28},  // heading14
    {false, 16, FontWeight::medium, 20, 0},        // button16
    {false, 14, FontWeight::medium, 20, 0},        // button14
    {false, 12, FontWeight::medium, 16, 0},        // button12
    {false, 20, FontWeight::regular, 32, 0},       // label20
    {false, 18, FontWeight::regular, 20, 0},       // label18
    {false, 16, FontWeight::regular, 20, 0},       // label16
    {false, 14, FontWeight::regular, 20, 0},       // label14
    {true, 14, FontWeight::regular, 20, 0},        // label14Mono
    {false, 13, FontWeight::regular, 16, 0},       // label13
    {true, 13, FontWeight::regular, 20, 0},        // label13Mono
    {false, 12, FontWeight::regular, 16, 0},       // label12
    {true, 12, FontWeight::regular, 16, 0},        // label12Mono
    {false, 24, FontWeight::regular, 36, 0},       // copy24
    {false, 20, FontWeight::regular, 36, 0},       // copy20
    {false, 18, FontWeight::regular, 28, 0},       // copy18
    {false, 16, FontWeight::regular, 24, 0},       // copy16
    {false, 14, FontWeight::regular, 20, 0},       // copy14
    {true, 14, FontWeight::regular, 20, 0},        // copy14Mono
    {false, 13, FontWeight::regular, 18, 0},       // copy13
    {true, 13, FontWeight::regular, 18, 0},        // copy13Mono
}};

QHash<ColorToken, QString> buildPalette(const char* PaletteEntry::*scheme) {
    QHash<ColorToken, QString> palette;
    palette.reserve(qsizetype(colorTokenCount));
    for (const ColorToken token : allCases<ColorToken>()) {
        palette.insert(token, QString::fromLatin1(paletteTable[enumPosition(token)].*scheme));
    }
    return palette;
}

QFont::Weight qtWeight(FontWeight weight) {
    switch (weight) {
        case FontWeight::regular:
            return QFont::Normal;
        case FontWeight::medium:
            return QFont::Medium;
        case FontWeight::semibold:
            return QFont::DemiBold;
    }
    return QFont::Normal;
}

}  // namespace

const QHash<ColorToken, QString>& lightPalette() {
    static const QHash<ColorToken, QString> palette = buildPalette(&PaletteEntry::light);
    return palette;
}

const QHash<ColorToken, QString>& darkPalette() {
    static const QHash<ColorToken, QString> palette = buildPalette(&PaletteEntry::dark);
    return palette;
}

QString hex(ColorToken token, ColorScheme scheme) {
    if (isDark(scheme))
        return darkPalette().value(token, QStringLiteral("#ededed"));
    return lightPalette().value(token, QStringLiteral("#171717"));
}

QColor color(QStringView text) {
    const QStringView digits = text::trimmedToLettersMarksAndDigits(text);
    // Counted as a reader sees characters, so a combining mark does not make up a digit.
    const qsizetype count = text::graphemeCount(digits);
    if (count != 6 && count != 8)
        return QColor(0, 0, 0);
    const quint64 value = text::scanHexadecimal(digits).value;
    const auto byte = [value](int shift) { return int((value >> shift) & 0xff); };
    if (count == 6)
        return QColor(byte(16), byte(8), byte(0));
    return QColor(byte(24), byte(16), byte(8), byte(0));
}

namespace {

std::array<QColor, colorTokenCount> parsedPalette(ColorScheme scheme) {
    std::array<QColor, colorTokenCount> colors;
    for (const ColorToken token : allCases<ColorToken>())
        colors[enumPosition(token)] = color(hex(token, scheme));
    return colors;
}

}  // namespace

QColor color(ColorToken token, ColorScheme scheme) {
    // Each palette is parsed once: the chrome asks for its colours in every paint and size hint.
    static const std::array<QColor, colorTokenCount> light = parsedPalette(ColorScheme::light);
    static const std::array<QColor, colorTokenCount> dark = parsedPalette(ColorScheme::dark);
    return (isDark(scheme) ? dark : light)[enumPosition(token)];
}

const TypographyMetrics& metrics(TypographyToken token) {
    return typographyTable[enumPosition(token)];
}

QString familyName(TypographyToken token) {
    return metrics(token).mono ? QStringLiteral("Geist Mono") : QStringLiteral("Geist Sans");
}

namespace {

struct ResolvedFonts {
    // Every style's font, in the monospaced family where the style is a monospaced one.
    std::array<QFont, typographyTokenCount> fonts;
    // The same with every style in the monospaced family, for digits that line up.
    std::array<QFont, typographyTokenCount> digitFonts;
};

ResolvedFonts resolveFonts() {
    // Looked up in the list of installed families: QFontDatabase::hasFamily runs fontconfig's whole
    // substitution for each name, milliseconds of a start-up.
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&installed](const QString& family) {
        // A family that several foundries provide is listed once per foundry, as "Family [Foundry]".
        return std::any_of(installed.begin(), installed.end(), [&family](const QString& name) {
            return name.compare(family, Qt::CaseInsensitive) == 0 ||
                   (name.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive) &&
                    name.endsWith(u']'));
        });
    };
    const bool hasSans = isInstalled(QStringLiteral("Geist Sans"));
    const bool hasMono = isInstalled(QStringLiteral("Geist Mono"));
    const QFont sans =
        hasSans ? QFont(QStringLiteral("Geist Sans")) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont mono =
        hasMono ? QFont(QStringLiteral("Geist Mono")) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const auto styled = [](QFont font, const TypographyMetrics& m) {
        font.setPixelSize(qRound(m.size));
        font.setWeight(qtWeight(m.weight));
        font.setLetterSpacing(QFont::AbsoluteSpacing, m.tracking);
        return font;
    };
    ResolvedFonts resolved;
    for (const TypographyToken each : allCases<TypographyToken>()) {
        const TypographyMetrics& m = metrics(each);
        resolved.fonts[enumPosition(each)] = styled(m.mono ? mono : sans, m);
        resolved.digitFonts[enumPosition(each)] = styled(mono, m);
    }
    return resolved;
}

// Whether a family is installed is a fontconfig query, far too slow for every size hint and paint: each
// style is resolved once, the first time any is asked for.
const ResolvedFonts& resolvedFonts() {
    static const ResolvedFonts fonts = resolveFonts();
    return fonts;
}

}  // namespace

QFont font(TypographyToken token) {
    return resolvedFonts().fonts[enumPosition(token)];
}

QFont monospacedDigitFont(TypographyToken token) {
    return resolvedFonts().digitFonts[enumPosition(token)];
}

qreal lineSpacing(TypographyToken token) {
    const TypographyMetrics& m = metrics(token);
    return qMax<qreal>(0, m.lineHeight - m.size);
}

qreal controlHeight(ControlSize size) {
    switch (size) {
        case ControlSize::small:
            return 32;
        case ControlSize::medium:
            return 40;
        case ControlSize::large:
            return 48;
    }
    return 40;
}

qreal buttonHorizontalPadding(ControlSize size) {
    switch (size) {
        case ControlSize::small:
            return 6;
        case ControlSize::medium:
            return 10;
        case ControlSize::large:
            return 14;
    }
    return 10;
}

}  // namespace tavelo::Geist
