/*
 * Turns free text into an identifier by replacing each unusable Unicode scalar and then trimming
 * the ends.
 */
#include "model/style/StyleIdentifierSlug.h"

#include <QList>

#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

bool keeps(char32_t scalar) {
    return scalar == U'-' || scalar == U'_' || scalar == U'.' || text::isLetterMarkOrDigit(scalar);
}

}  // namespace

QString styleIdentifierSlug(QStringView text) {
    const QString trimmed = text::trimmedBlanksAndLineBreaks(text);
    QString slug;
    slug.reserve(trimmed.size());
    // toUcs4 turns a lone surrogate into U+FFFD, which is no letter and so becomes "-".
    for (const char32_t scalar : trimmed.toUcs4()) {
        // Runs are not merged, so "a & b" becomes "a---b".
        if (keeps(scalar))
            slug += QStringView(QChar::fromUcs4(scalar));
        else
            slug += u'-';
    }
    qsizetype first = 0;
    qsizetype last = slug.size();
    const auto trimmable = [](QChar c) { return c == u'-' || c == u'.'; };
    // Underscores stay at the ends. Text of only hyphens and dots moves first up to last and gives
    // an empty result.
    while (first < last && trimmable(slug.at(first)))
        ++first;
    while (last > first && trimmable(slug.at(last - 1)))
        --last;
    return slug.mid(first, last - first);
}

}  // namespace tavelo
