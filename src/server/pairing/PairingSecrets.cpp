/*
 * Draws pairing codes and UUID tokens from the system's random generator, and cleans and compares
 * what is presented in return. The functions share no state. The normalizing ones strip what
 * constantTimeEquals would count as a difference, since it forgives not even a stray blank.
 */
#include "server/pairing/PairingSecrets.h"

#include <QRandomGenerator>
#include <QUuid>

#include "protocol/coding/JsonCoding.h"
#include "protocol/coding/TextRules.h"

namespace tavelo::PairingSecrets {

QString drawPairingCode() {
    // The upper bound is excluded, so 999999 is the largest draw; a draw of 42 is padded to
    // "000042".
    const quint32 value = QRandomGenerator::system()->bounded(1'000'000u);
    return QStringLiteral("%1").arg(value, 6, 10, QLatin1Char('0'));
}

QString newUuidText() {
    // QUuid::createUuid takes its bytes from the system generator on Linux; build it from ours explicitly
    // so the source does not depend on Qt's build options.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    // Four 32-bit words give exactly the 16 bytes that fromRfc4122 needs.
    QByteArray bytes(reinterpret_cast<const char*>(words), sizeof words);
    bytes[6] = char((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = char((bytes[8] & 0x3F) | 0x80);  // variant 1
    return json::uuidText(QUuid::fromRfc4122(bytes));
}

QString newTrustToken() {
    return newUuidText() + QLatin1Char('-') + newUuidText();
}

QString normalizedPairingCode(const std::optional<QString>& code) {
    QString digits;
    if (!code)
        return digits;
    for (const QChar c : *code) {
        // Blanks and dashes drop out: "12 34-567" gives "123456".
        if (c.isNumber()) {
            digits.append(c);
            if (digits.size() == 6)
                break;
        }
    }
    return digits;
}

std::optional<QString> normalizedAuthToken(const std::optional<QString>& token) {
    if (!token)
        return std::nullopt;
    QString trimmed = text::trimmedBlanksAndLineBreaks(*token);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool constantTimeEquals(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    char16_t difference = 0;
    // Differing bits are gathered without an early exit, so the time does not show where the first
    // difference is.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= char16_t(a[i].unicode() ^ b[i].unicode());
    return difference == 0;
}

}  // namespace tavelo::PairingSecrets
