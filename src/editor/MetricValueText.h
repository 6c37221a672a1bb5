#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace tavelo {

// The texts of the editor's number fields (position, size, corners, canvas size, grid) and the one rule
// every typed number follows, percentages of the colour editors included. Rounding is half away from
// zero; every text is written and read in the C locale, whatever the user's locale.

// The number with at most `fractionDigits` digits after the point, trailing zeros and a trailing point
// removed, never "-0". A number that is not finite reads "0".
QString formatMetricValue(int fractionDigits, double value);
// The number rounded to an integer; "0" when not finite.
QString formatRoundedInteger(double value);
// What the user typed, trimmed and without grouping commas: a finite decimal number, or none. Hexadecimal
// numbers, "nan" and "inf" are refused like any other text.
std::optional<double> parseNumberText(QStringView text);
// What the user typed, without grouping commas, "px", "pt" (any case) and "°": a finite decimal number, or
// none. Hexadecimal numbers, "nan" and "inf" are refused like any other text.
std::optional<double> parseMetricText(QStringView text);

}  // namespace tavelo
