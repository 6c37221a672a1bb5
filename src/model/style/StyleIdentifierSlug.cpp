#include "model/style/StyleIdentifierSlug.h"

#include <QList>

#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

bool keeps(char32_t scalar) {
    if (scalar == U'-' || scalar == U'_' || scalar == U'.')
        return true;
    switch (QChar::category(scalar)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString styleIdentifierSlug(QStringView text) {
    const QString trimmed = text::trimmedBlanksAndLineBreaks(text);
    QString slug;
    slug.reserve(trimmed.size());
    // toUcs4 turns a lone surrogate into U+FFFD, which is no letter and so becomes "-".
    for (const char32_t scalar : trimmed.toUcs4()) {
        if (keeps(scalar))
            slug += QStringView(QChar::fromUcs4(scalar));
        else
            slug += u'-';
    }
    qsizetype first = 0;
    qsizetype last = slug.size();
    const auto trimmable = [](QChar c) { return c == u'-' || c == u'.'; };
    while (first < last && trimmable(slug.at(first)))
        ++first;
    while (last > first && trimmable(slug.at(last - 1)))
        --last;
    return slug.mid(first, last - first);
}

}  // namespace tavelo
