#include "profiles/GamepadStoredRecordScan.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavelo {

namespace {

// A cursor over the record's text; every step returns false at the first thing that is not JSON.
class Scanner {
public:
    explicit Scanner(QByteArrayView text) : m_text(text) {}

    bool atEnd() {
        skipSpace();
        return m_at == m_text.size();
    }
    qsizetype position() const { return m_at; }
    QByteArrayView textFrom(qsizetype start) const { return m_text.sliced(start, m_at - start); }

    // The next character after white space is `c`; it is taken.
    bool take(char c) {
        skipSpace();
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }
    bool peek(char c) {
        skipSpace();
        return m_at < m_text.size() && m_text[m_at] == c;
    }

    // A string token, decoded.
    std::optional<QString> string() {
        skipSpace();
        const qsizetype start = m_at;
        bool escaped = false;
        if (!skipString(&escaped))
            return std::nullopt;
        const QByteArrayView token = textFrom(start);
        if (!escaped)
            return QString::fromUtf8(token.sliced(1, token.size() - 2));
        // Rare in a record: JSON's own reading of the escapes.
        const QJsonDocument wrapped =
            QJsonDocument::fromJson(QByteArray("[") + token.toByteArray() + QByteArray("]"));
        if (!wrapped.isArray() || !wrapped.array().at(0).isString())
            return std::nullopt;
        return wrapped.array().at(0).toString();
    }

    // Any value, passed over: nested brackets must match and strings must end.
    bool skipValue() {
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
        std::vector<char> closers;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '"') {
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

private:
    static bool isDelimiter(char c) {
        return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    void skipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    bool skipString(bool* escaped) {
        skipSpace();
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return false;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (c == '\\') {
                if (escaped)
                    *escaped = true;
                ++m_at;
            } else if (c == '"') {
                ++m_at;
                return true;
            }
        }
        return false;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

// Reads the members of the object at the cursor, handing each key's value to `member`, which takes it
// (and returns false when it is not JSON).
template <class Member>
bool readObject(Scanner& scanner, Member member) {
    if (!scanner.take('{'))
        return false;
    if (scanner.take('}'))
        return true;
    do {
        const std::optional<QString> key = scanner.string();
        if (!key || !scanner.take(':') || !member(*key))
            return false;
    } while (scanner.take(','));
    return scanner.take('}');
}

// The string value at the cursor, taken, or any other value passed over as none.
bool readStringOrSkip(Scanner& scanner, std::optional<QString>& value) {
    if (!scanner.peek('"')) {
        value.reset();
        return scanner.skipValue();
    }
    value = scanner.string();
    return value.has_value();
}

}  // namespace

std::optional<GamepadStoredRecordScan> GamepadStoredRecordScan::scan(QByteArrayView text) {
    GamepadStoredRecordScan record;
    bool hasProfiles = false;
    Scanner scanner(text);
    const auto setup = [&] {
        Setup each;
        (void)scanner.peek('{');  // past the white space before it
        const qsizetype start = scanner.position();
        const bool read = readObject(scanner, [&](const QString& key) {
            if (key == QLatin1StringView("id"))
                return readStringOrSkip(scanner, each.id);
            if (key == QLatin1StringView("name"))
                return readStringOrSkip(scanner, each.name);
            return scanner.skipValue();
        });
        each.text = scanner.textFrom(start);
        record.setups.push_back(std::move(each));
        return read;
    };
    const bool read = readObject(scanner, [&](const QString& key) {
        if (key == QLatin1StringView("profiles")) {
            hasProfiles = true;
            record.setups.clear();
            if (!scanner.take('['))
                return false;
            if (scanner.take(']'))
                return true;
            do {
                if (!setup())
                    return false;
            } while (scanner.take(','));
            return scanner.take(']');
        }
        if (key == QLatin1StringView("activeProfileID"))
            return readStringOrSkip(scanner, record.activeProfileID);
        if (key == QLatin1StringView("defaultProfileID"))
            return readStringOrSkip(scanner, record.defaultProfileID);
        return scanner.skipValue();
    });
    if (!read || !hasProfiles || !scanner.atEnd())
        return std::nullopt;
    return record;
}

}  // namespace tavelo
