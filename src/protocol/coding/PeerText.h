#pragma once

#include <QString>
#include <QStringView>

// Text that arrives from a phone (its name, a message) before it reaches the status line, the stored
// records or the debug log. A peer controls these bytes, so line breaks could forge log lines and bidi
// overrides could disguise a name; a name of megabytes would bloat every record it lands in.
namespace tavelo::PeerText {

// Names shown on screens and stored with a trusted phone, in user-perceived characters.
inline constexpr qsizetype kMaxNameCharacters = 64;
// Longer free texts, such as an error message or a decoding error that quotes the input.
inline constexpr qsizetype kMaxMessageCharacters = 200;

// Drops control characters (C0, C1, DEL), line and paragraph separators and bidi embedding, override
// and isolate controls, then keeps the first `maxCharacters` user-perceived characters.
QString sanitized(QStringView text, qsizetype maxCharacters);

inline QString sanitizedName(QStringView text) {
    return sanitized(text, kMaxNameCharacters);
}
inline QString sanitizedMessage(QStringView text) {
    return sanitized(text, kMaxMessageCharacters);
}

}  // namespace tavelo::PeerText
