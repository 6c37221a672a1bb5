#include "protocol/coding/PeerText.h"

#include "protocol/coding/TextRules.h"

namespace tavelo::PeerText {

namespace {

bool isUnsafe(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    if (c == 0x2028 || c == 0x2029)
        return true;  // line and paragraph separators
    if (c >= 0x202A && c <= 0x202E)
        return true;  // bidi embeddings and overrides
    if (c >= 0x2066 && c <= 0x2069)
        return true;  // bidi isolates
    return false;
}

}  // namespace

QString sanitized(QStringView text, qsizetype maxCharacters) {
    QString kept;
    kept.reserve(qMin(text.size(), maxCharacters * 4));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        char32_t c = unit.unicode();
        qsizetype length = 1;
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text[i + 1]);
            length = 2;
        }
        if (!isUnsafe(c))
            kept.append(text.mid(i, length));
        i += length - 1;
        // Enough raw material for the cap; grapheme counting below trims the rest.
        if (kept.size() > maxCharacters * 16)
            break;
    }
    return text::firstGraphemes(kept, maxCharacters);
}

}  // namespace tavelo::PeerText
