/*
 * Moves one cursor forward through JSON text, so a caller decodes the strings it wants and steps
 * over other values. The token readers skip white space first and, when they succeed, leave the
 * cursor just past the token. A failed read can leave it partway through a value, so its position
 * means nothing after a false. Nested values are tracked on a heap stack instead of by recursion,
 * so deep nesting does not use up the call stack.
 */
#include "protocol/coding/JsonTextScanner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <vector>

namespace tavelo {

bool JsonTextScanner::atEnd() {
    skipSpace();
    return m_at == m_text.size();
}

bool JsonTextScanner::take(char c) {
    skipSpace();
    if (m_at >= m_text.size() || m_text[m_at] != c)
        return false;
    ++m_at;
    return true;
}

bool JsonTextScanner::peek(char c) {
    skipSpace();
    return m_at < m_text.size() && m_text[m_at] == c;
}

std::optional<QString> JsonTextScanner::string() {
    skipSpace();
    // Taken after the white space, so the token begins exactly at its opening quote.
    const qsizetype start = m_at;
    bool escaped = false;
    if (!skipString(&escaped))
        return std::nullopt;
    const QByteArrayView token = textFrom(start);
    // The token still has both quotes: "ab" is 4 bytes, and sliced(1, 2) leaves ab.
    if (!escaped)
        return QString::fromUtf8(token.sliced(1, token.size() - 2));
    // Rare in a record: JSON's own reading of the escapes.
    const QJsonDocument wrapped =
        QJsonDocument::fromJson(QByteArray("[") + token.toByteArray() + QByteArray("]"));
    // A text the parser rejects gives a null document, which is not an array, so it ends as none.
    if (!wrapped.isArray() || !wrapped.array().at(0).isString())
        return std::nullopt;
    return wrapped.array().at(0).toString();
}

bool JsonTextScanner::skipValue() {
    skipSpace();
    if (m_at >= m_text.size())
        return false;
    const char first = m_text[m_at];
    if (first == '"')
        return skipString(nullptr);
    if (first != '{' && first != '[') {
        // A number or a literal: up to the next delimiter.
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !isDelimiter(m_text[m_at]))
            ++m_at;
        return m_at > start;
    }
    // The closers still owed, innermost last: {"a":[1]} pushes } and ], then pops them in reverse.
    std::vector<char> closers;
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c == '"') {
            // Strings are passed whole, so a bracket inside one is never matched.
            if (!skipString(nullptr))
                return false;
            continue;
        }
        ++m_at;
        if (c == '{' || c == '[') {
            closers.push_back(c == '{' ? '}' : ']');
        } else if (c == '}' || c == ']') {
            if (closers.empty() || closers.back() != c)
                return false;
            closers.pop_back();
            if (closers.empty())
                return true;
        }
    }
    return false;
}

bool JsonTextScanner::readStringOrSkip(std::optional<QString>& value) {
    if (!peek('"')) {
        // Clears what an earlier read left; a number or null then succeeds with none.
        value.reset();
        return skipValue();
    }
    value = string();
    return value.has_value();
}

bool JsonTextScanner::isDelimiter(char c) {
    return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void JsonTextScanner::skipSpace() {
    while (m_at < m_text.size() &&
           (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
        ++m_at;
}

bool JsonTextScanner::skipString(bool* escaped) {
    skipSpace();
    if (m_at >= m_text.size() || m_text[m_at] != '"')
        return false;
    for (++m_at; m_at < m_text.size(); ++m_at) {
        const char c = m_text[m_at];
        if (c == '\\') {
            if (escaped)
                *escaped = true;
            // Steps over the escaped character, so \" does not end the string.
            ++m_at;
        } else if (c == '"') {
            ++m_at;
            return true;
        }
    }
    return false;
}

}  // namespace tavelo
