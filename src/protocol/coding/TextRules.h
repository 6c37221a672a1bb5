#pragma once

#include <QString>
#include <QStringView>

// Text helpers that count user-perceived characters (grapheme clusters), as a person reading a label
// would, rather than UTF-16 code units.
namespace tavelo::text {

// Removes white space and line breaks (any Unicode space separator, tab, CR, LF, ...) at both ends.
QString trimmedBlanksAndLineBreaks(QStringView text);

// Number of user-perceived characters.
qsizetype graphemeCount(QStringView text);

// The first `count` user-perceived characters (all of them when there are fewer); count <= 0 gives "".
QString firstGraphemes(QStringView text, qsizetype count);

// The comparison key for free-form names: lower-cased, keeping in order only the user-perceived characters
// that are letters or digits. "iPhone 15 Pro-Max" and "iphone15promax" share a key.
QString normalizedLookupKey(QStringView text);

}  // namespace tavelo::text
