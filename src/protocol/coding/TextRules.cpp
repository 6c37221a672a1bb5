/*
 * Trims, counts and cuts text by whole characters, so neither a surrogate pair nor a letter with
 * its combining marks is split. Counting, cutting and the lookup key share one walk over grapheme
 * clusters, which passes offsets in UTF-16 code units and stops when the visitor returns false.
 * Trimming works on code points instead, because blanks and letters are told apart one code point
 * at a time.
 */
#include "protocol/coding/TextRules.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace tavelo::text {

namespace {

bool isBlankOrLineBreak(char32_t c) {
    return QChar::isSpace(c) || c == 0x2028 || c == 0x2029;
}

// Calls visit(start, end) for each grapheme cluster until it returns false.
template <class F>
void forEachGrapheme(QStringView text, F&& visit) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder gives -1 when no boundary is left; the check on start keeps an empty cluster from
    // being visited at the end.
    for (qsizetype end = finder.toNextBoundary(); end != -1 && start < text.size();
         end = finder.toNextBoundary()) {
        if (!visit(start, end))
            return;
        start = end;
    }
}

}  // namespace

QString trimmedBlanksAndLineBreaks(QStringView text) {
    // These indices count code points and not UTF-16 units, so the result is rebuilt from this
    // list and not sliced from the text.
    const auto codePoints = text.toUcs4();
    qsizetype first = 0;
    qsizetype last = codePoints.size();
    while (first < last && isBlankOrLineBreak(codePoints[first]))
        ++first;
    while (last > first && isBlankOrLineBreak(codePoints[last - 1]))
        --last;
    if (first == 0 && last == codePoints.size())
        return text.toString();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()) + first, last - first);
}

qsizetype graphemeCount(QStringView text) {
    qsizetype count = 0;
    forEachGrapheme(text, [&](qsizetype, qsizetype) {
        ++count;
        return true;
    });
    return count;
}

QString firstGraphemes(QStringView text, qsizetype count) {
    if (count <= 0)
        return QString();
    qsizetype taken = 0;
    // Stays at the full length when the text has fewer clusters than asked for. For "abc" and 2,
    // the second cluster ends at 2, so "ab" is returned.
    qsizetype cut = text.size();
    forEachGrapheme(text, [&](qsizetype, qsizetype end) {
        if (++taken == count) {
            cut = end;
            return false;
        }
        return true;
    });
    return text.left(cut).toString();
}

std::optional<QString> lastCharacter(QStringView text) {
    if (text.isEmpty())
        return std::nullopt;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.toString());
    finder.toEnd();
    const qsizetype end = finder.position();
    // From the end, the previous boundary is where the last cluster starts, so an e with a
    // combining accent comes back as both code units.
    const qsizetype start = finder.toPreviousBoundary();
    return text.mid(start, end - start).toString();
}

bool isLetterMarkOrDigit(char32_t codePoint) {
    return QChar::isLetterOrNumber(codePoint) || QChar::isMark(codePoint);
}

QStringView trimmedToLettersMarksAndDigits(QStringView text) {
    // Still -1 after the loop when nothing qualifies. For "-a.b-" first is 1 and end is 4, giving
    // "a.b": characters between the two ends stay. The result is a view into the caller's text and
    // must not outlive it.
    qsizetype first = -1;
    qsizetype end = 0;
    for (qsizetype at = 0; at < text.size();) {
        char32_t codePoint = text[at].unicode();
        qsizetype length = 1;
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[at], text[at + 1]);
            length = 2;
        }
        if (isLetterMarkOrDigit(codePoint)) {
            if (first < 0)
                first = at;
            end = at + length;
        }
        at += length;
    }
    return first < 0 ? QStringView() : text.sliced(first, end - first);
}

int hexDigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    return -1;
}

HexadecimalScan scanHexadecimal(QStringView text) {
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text = text.sliced(2);
    HexadecimalScan scan;
    for (const QChar c : text) {
        const int digit = hexDigitValue(c.unicode());
        // Sixteen digits of 4 bits fill the 64; one more would shift the first out. A digitCount
        // of 0 tells "no number" apart from a real zero.
        if (digit < 0 || scan.digitCount == 16)
            break;
        // "0x1F" gives 1, then 1 * 16 + 15 = 31.
        scan.value = (scan.value << 4) | quint64(digit);
        ++scan.digitCount;
    }
    return scan;
}

QString normalizedLookupKey(QStringView text) {
    // Lower-cased before the walk, since that can change the length and the offsets must fit the
    // text they cut.
    const QString lowered = text.toString().toLower();
    QString key;
    key.reserve(lowered.size());
    forEachGrapheme(lowered, [&](qsizetype start, qsizetype end) {
        const QStringView cluster = QStringView(lowered).mid(start, end - start);
        // The first code point decides for the whole cluster, so a letter keeps its marks.
        const char32_t first = cluster.toUcs4().value(0);
        if (QChar::isLetterOrNumber(first))
            key += cluster;
        return true;
    });
    return key;
}

}  // namespace tavelo::text
