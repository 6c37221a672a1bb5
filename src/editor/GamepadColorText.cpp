/*
 * Converts between a colour and the text of its editor fields. Outgoing text comes from the
 * colour's own hexadecimal form and from a rounded percentage. Incoming text passes through
 * colorWithText, which picks the parser for the edited field and takes the remaining channels from
 * the current colour. The functions keep no state, and unusable text gives an empty optional.
 */
#include "editor/GamepadColorText.h"

#include <cmath>

#include "editor/MetricValueText.h"

namespace tavelo::GamepadColorText {

QString hexText(const GamepadRGBAColor& color) {
    return color.hexString().mid(1);
}

QString wholePercentText(double value) {
    // Tested first because llround has no defined result for NaN or infinity.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(std::llround(value * 100.0));  // llround rounds halves away from zero
}

QString opacityText(const GamepadRGBAColor& color) {
    return wholePercentText(color.normalized().alpha);
}

std::optional<GamepadRGBAColor> parseHexText(QStringView text, double alpha) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && !text[begin].isLetterOrNumber())
        ++begin;
    while (end > begin && !text[end - 1].isLetterOrNumber())
        --end;
    // Text made only of punctuation leaves an empty view here, which the length test then refuses.
    const QStringView digits = text.sliced(begin, end - begin);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar character : digits) {
        const char16_t unit = character.unicode();
        int digit = -1;
        if (unit >= u'0' && unit <= u'9')
            digit = unit - u'0';
        else if (unit >= u'a' && unit <= u'f')
            digit = unit - u'a' + 10;
        else if (unit >= u'A' && unit <= u'F')
            digit = unit - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // Each digit shifts the earlier ones up by four bits, so eight digits exactly fill the 32
        // bits. "#FF8000" becomes 0xFF8000, and byte(16), byte(8) and byte(0) yield 1, 128/255 and
        // 0.
        value = value << 4 | quint32(digit);
    }
    auto byte = [&](int shift) { return double((value >> shift) & 0xFF) / 255.0; };
    if (digits.size() == 6)
        return GamepadRGBAColor{byte(16), byte(8), byte(0), alpha};
    return GamepadRGBAColor{byte(24), byte(16), byte(8), byte(0)};
}

std::optional<double> parseUnitPercentText(QStringView text) {
    const std::optional<double> number = tavelo::parseNumberText(text);
    if (!number)
        return std::nullopt;
    return clampedUnit(*number / 100.0);
}

std::optional<GamepadRGBAColor> colorWithText(Field field, QStringView text,
                                              const GamepadRGBAColor& current) {
    if (field == Field::hex)
        return parseHexText(text, current.alpha);
    const std::optional<double> alpha = parseUnitPercentText(text);
    if (!alpha)
        return std::nullopt;
    GamepadRGBAColor color = current;
    color.alpha = *alpha;
    return color;
}

}  // namespace tavelo::GamepadColorText
