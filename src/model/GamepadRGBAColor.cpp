/*
 * Colours are kept as four doubles, and this code converts them from and to hex text, QColor and
 * JSON. Normalisation clamps the components and replaces colours of a legacy palette by their
 * greys, matching on the rounded bytes. The palette is written as texts and turned into a table of
 * numbers on first use. Reading a colour from hex, QColor or JSON does not normalise it, so
 * callers that want the replacement must ask for it.
 */
#include "model/GamepadRGBAColor.h"

#include <cmath>

#include "model/FourComponentCoding.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

// Written as a negated comparison so that NaN, for which every comparison is false, also gives 0.
// Positive infinity gives 1.
double clampedUnit(double value) {
    if (!(value > 0))
        return 0;
    return value > 1 ? 1 : value;
}

namespace {

// Clamping first keeps the result within 0 to 255, which the digit lookup and the shifts below
// depend on. 0.5 gives 127.5 and so 128.
int byteOf(double component) {
    const double clamped = clampedUnit(component);
    return int(std::lround(clamped * 255.0));  // lround rounds halves away from zero
}

const QLatin1StringView kRed("red");
const QLatin1StringView kGreen("green");
const QLatin1StringView kBlue("blue");
const QLatin1StringView kAlpha("alpha");

}  // namespace

std::optional<GamepadRGBAColor> GamepadRGBAColor::fromHex(QStringView text, double alpha) {
    const QStringView remaining = text::trimmedToLettersMarksAndDigits(text);
    // Surrounding characters such as a leading # are trimmed before the length is checked, so
    // "#FF9300" counts as six.
    const qsizetype length = text::graphemeCount(remaining);
    if (length != 6 && length != 8)
        return std::nullopt;
    const text::HexadecimalScan scan = text::scanHexadecimal(remaining);
    if (scan.digitCount == 0)
        return std::nullopt;
    const quint64 number = scan.value;

    // Takes one byte out of the number: for FF9300 the shifts 16, 8 and 0 give 255, 147 and 0,
    // that is 1, about 0.576 and 0.
    auto byte = [&](int shift) { return double((number >> shift) & 0xFF) / 255.0; };
    if (length == 6)
        return GamepadRGBAColor{byte(16), byte(8), byte(0), alpha};
    // With eight digits the last two are the alpha, and the alpha argument is ignored.
    return GamepadRGBAColor{byte(24), byte(16), byte(8), byte(0)};
}

QString GamepadRGBAColor::hexString(double red, double green, double blue) {
    // Built by hand: normalisation forms this text for every colour it sees.
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // Exactly seven characters with no terminator, so the length has to be passed when the string
    // is made.
    char16_t text[7] = {u'#'};
    const int bytes[3] = {byteOf(red), byteOf(green), byteOf(blue)};
    for (int i = 0; i < 3; ++i) {
        // Byte i fills positions 1 + 2i and 2 + 2i, the high digit first: 0xA3 in the red place
        // writes A at 1 and 3 at 2.
        text[1 + 2 * i] = kDigits[bytes[i] >> 4];
        text[2 + 2 * i] = kDigits[bytes[i] & 0xF];
    }
    return QString(reinterpret_cast<const QChar*>(text), 7);
}

QString GamepadRGBAColor::hexString() const {
    // The overload with three components skips this step. Here #FF9300 comes out as #737373, its
    // replacement.
    const GamepadRGBAColor color = normalized();
    return hexString(color.red, color.green, color.blue);
}

namespace {

// The colour's three bytes as one number 0xRRGGBB, as its hex text spells them.
quint32 rgbNumber(double red, double green, double blue) {
    return quint32(byteOf(red)) << 16 | quint32(byteOf(green)) << 8 | quint32(byteOf(blue));
}

// The legacy palette as numbers, read once from its texts: normalisation looks up every colour it sees,
// and forming a text per colour cost a good share of a drag step.
const QHash<quint32, quint32>& legacyPaletteNumbers() {
    // A function-local static is filled once, even when several threads arrive together. Nothing
    // called while it is filled may normalise a colour, because that would re-enter this
    // initialisation; fromHex returns its colour unnormalised for that reason to hold.
    static const QHash<quint32, quint32> table = [] {
        QHash<quint32, quint32> numbers;
        const auto number = [](const QString& hex) {
            const GamepadRGBAColor color = GamepadRGBAColor::fromHex(hex, 1).value_or(GamepadRGBAColor{});
            return rgbNumber(color.red, color.green, color.blue);
        };
        const QHash<QString, QString>& texts = GamepadRGBAColor::legacyPaletteRemap();
        for (auto entry = texts.constBegin(); entry != texts.constEnd(); ++entry)
            numbers.insert(number(entry.key()), number(entry.value()));
        return numbers;
    }();
    return table;
}

}  // namespace

GamepadRGBAColor GamepadRGBAColor::normalized() const {
    const GamepadRGBAColor clamped{clampedUnit(red), clampedUnit(green), clampedUnit(blue),
                                   clampedUnit(alpha)};
    const QHash<quint32, quint32>& remap = legacyPaletteNumbers();
    // Alpha takes no part in the lookup, so a translucent legacy colour is replaced too and keeps
    // its alpha. Since the bytes are rounded, a colour that differs from a palette entry by less
    // than a rounding step matches as well.
    const auto found = remap.constFind(rgbNumber(clamped.red, clamped.green, clamped.blue));
    // A colour without a match keeps its full precision and is not rounded to bytes.
    if (found == remap.constEnd())
        return clamped;
    const auto byte = [mapped = found.value()](int shift) {
        return double((mapped >> shift) & 0xFF) / 255.0;
    };
    return GamepadRGBAColor{byte(16), byte(8), byte(0), clamped.alpha};
}

const QHash<QString, QString>& GamepadRGBAColor::legacyPaletteRemap() {
    // No key occurs twice and no value is itself a key, so a remapped colour stays as it is.
    static const QHash<QString, QString> table{
        {QStringLiteral("#FFF6DE"), QStringLiteral("#F5F5F5")},
        {QStringLiteral("#FFF4CF"), QStringLiteral("#F5F5F5")},
        {QStringLiteral("#FFF1C1"), QStringLiteral("#F5F5F5")},
        {QStringLiteral("#FFDC73"), QStringLiteral("#D4D4D4")},
        {QStringLiteral("#FFC543"), QStringLiteral("#D4D4D4")},
        {QStringLiteral("#FFA600"), QStringLiteral("#A3A3A3")},
        {QStringLiteral("#FFAE00"), QStringLiteral("#A3A3A3")},
        {QStringLiteral("#FF9300"), QStringLiteral("#737373")},
        {QStringLiteral("#AA4D00"), QStringLiteral("#525252")},
        {QStringLiteral("#561900"), QStringLiteral("#262626")},
        {QStringLiteral("#2A1700"), QStringLiteral("#1A1A1A")},
        {QStringLiteral("#361900"), QStringLiteral("#1F1F1F")},
        {QStringLiteral("#502800"), QStringLiteral("#292929")},
        {QStringLiteral("#5B3000"), QStringLiteral("#2E2E2E")},
        {QStringLiteral("#703E00"), QStringLiteral("#454545")},
        {QStringLiteral("#ED9A00"), QStringLiteral("#878787")},
        {QStringLiteral("#FFF3D5"), QStringLiteral("#EDEDED")},
        {QStringLiteral("#FDE68A"), QStringLiteral("#E5E7EB")},
        {QStringLiteral("#D97706"), QStringLiteral("#9CA3AF")},
        {QStringLiteral("#78350F"), QStringLiteral("#374151")},
        {QStringLiteral("#FCD34D"), QStringLiteral("#F3F4F6")},
        {QStringLiteral("#F59E0B"), QStringLiteral("#D1D5DB")},
        {QStringLiteral("#451A03"), QStringLiteral("#111827")},
        {QStringLiteral("#FACC15"), QStringLiteral("#D1D5DB")},
        {QStringLiteral("#F97316"), QStringLiteral("#9CA3AF")},
        {QStringLiteral("#EAB308"), QStringLiteral("#D1D5DB")},
    };
    return table;
}

GamepadRGBAColor GamepadRGBAColor::fromColor(const QColor& color, GamepadRGBAColor fallback) {
    if (!color.isValid())
        return fallback;
    // An HSV or CMYK colour is converted first so that the components are read from an RGB colour.
    const QColor rgb = color.toRgb();
    return GamepadRGBAColor{rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

}  // namespace tavelo

namespace tavelo::json {

GamepadRGBAColor JsonCodec<GamepadRGBAColor>::decode(const QJsonValue& value, const JsonPath& path) {
    // The values come back in the order of the keys given, so this list and the one in encode must
    // both follow the members' order.
    const auto c = decodeFourComponentValue(value, path, {kRed, kGreen, kBlue, kAlpha});
    return GamepadRGBAColor{c[0], c[1], c[2], c[3]};
}

QJsonValue JsonCodec<GamepadRGBAColor>::encode(const GamepadRGBAColor& color) {
    return encodeFourComponentValue({color.red, color.green, color.blue, color.alpha},
                                    {kRed, kGreen, kBlue, kAlpha});
}

}  // namespace tavelo::json
