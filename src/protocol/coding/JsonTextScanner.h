#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace tavelo {

// A cursor over JSON text that reads what a caller asks for and passes over the rest without building a
// document: a start reads one entry of a record holding hundreds this way, and leaves the others to the
// record's whole decoding. Every step returns false (or none) at the first thing that is not JSON, as far
// as a scan tells: a value passed over is checked for its brackets and strings alone.
class JsonTextScanner {
public:
    explicit JsonTextScanner(QByteArrayView text) : m_text(text) {}

    // Only white space is left.
    bool atEnd();
    qsizetype position() const { return m_at; }
    // The text from `start` up to the cursor.
    QByteArrayView textFrom(qsizetype start) const { return m_text.sliced(start, m_at - start); }

    // The next character after white space is `c`; it is taken.
    bool take(char c);
    // The next character after white space is `c`; it is left.
    bool peek(char c);

    // A string token, decoded.
    std::optional<QString> string();
    // Any value, passed over.
    bool skipValue();
    // The string value at the cursor, taken, or any other value passed over as none; false when it is
    // not JSON.
    bool readStringOrSkip(std::optional<QString>& value);

    // Reads the members of the object at the cursor, handing each key to `member`, which takes its value
    // (and returns false when that is not JSON).
    template <class Member>
    bool readObject(Member member) {
        if (!take('{'))
            return false;
        if (take('}'))
            return true;
        do {
            const std::optional<QString> key = string();
            if (!key || !take(':') || !member(*key))
                return false;
        } while (take(','));
        return take('}');
    }

private:
    static bool isDelimiter(char c);
    void skipSpace();
    bool skipString(bool* escaped);

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

}  // namespace tavelo
