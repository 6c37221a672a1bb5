#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

namespace tavelo {

// The texts of the editor's number fields (position, size, corners, canvas size, grid) and the one rule
// every typed number follows, percentages of the colour editors included. Rounding is half away from
// zero; every text is written in the C locale and read in it too, except that where the user's locale
// writes a decimal comma a single comma reads as the decimal point.

// The number with at most `fractionDigits` digits after the point, trailing zeros and a trailing point
// removed, never "-0". A number that is not finite reads "0".
QString formatMetricValue(int fractionDigits, double value);
// The number rounded to an integer; "0" when not finite.
QString formatRoundedInteger(double value);
// What the user typed, trimmed and without grouping commas: a finite decimal number, or none. Hexadecimal
// numbers, "nan" and "inf" are refused like any other text. In a `locale` with a decimal comma, a text
// holding one comma and no point after it reads that comma as the decimal point and drops the locale's
// group separators ("1,5" is 1.5, "1.234,5" is 1234.5 in German); every other text keeps the plain rule,
// so the texts the fields show (always with a point) read back as they are.
std::optional<double> parseNumberText(QStringView text, const QLocale& locale = QLocale());
// What the user typed, without grouping commas, "px", "pt" (any case) and "°": a finite decimal number, or
// none, read as parseNumberText reads it.
std::optional<double> parseMetricText(QStringView text, const QLocale& locale = QLocale());

}  // namespace tavelo
