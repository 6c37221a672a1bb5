#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Text helpers that count user-perceived characters (grapheme clusters), as a person reading a label
// would, rather than UTF-16 code units.
namespace tavelo::text {

// Removes white space and line breaks (any Unicode space separator, tab, CR, LF, ...) at both ends.
QString trimmedBlanksAndLineBreaks(QStringView text);

// Number of user-perceived characters.
qsizetype graphemeCount(QStringView text);

// The first `count` user-perceived characters (all of them when there are fewer); count <= 0 gives "".
QString firstGraphemes(QStringView text, qsizetype count);

// The last user-perceived character of the text; none for an empty text.
std::optional<QString> lastCharacter(QStringView text);

// Letters, combining marks and digits of any script: what trimming to "alphanumerics" keeps.
bool isLetterMarkOrDigit(char32_t codePoint);

// The text without the characters at both ends that are not letters, marks or digits.
QStringView trimmedToLettersMarksAndDigits(QStringView text);

// 0-9, a-f and A-F give 0 to 15; anything else -1.
int hexDigitValue(char32_t c);

struct HexadecimalScan {
    quint64 value = 0;
    int digitCount = 0;
};

// Reads an unsigned hexadecimal number from the start, as a text scanner does: an optional "0x" or "0X",
// then digits up to the first other character (at most 16 are taken, so the value never overflows).
HexadecimalScan scanHexadecimal(QStringView text);

// The comparison key for free-form names: lower-cased, keeping in order only the user-perceived characters
// that are letters or digits. "iPhone 15 Pro-Max" and "iphone15promax" share a key.
QString normalizedLookupKey(QStringView text);

}  // namespace tavelo::text
