#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The secrets of pairing: codes and tokens, how they are drawn and compared.
namespace tavelo::PairingSecrets {

// Six decimal digits with leading zeros, from a uniform draw of 0 to 999,999 by the system's
// cryptographically secure generator (a guessable code would let anyone on the network pair).
QString drawPairingCode();
// A new UUID text (upper-case, 36 characters), from the system's secure generator.
QString newUuidText();
// A trust token for a first pairing: two UUID texts joined by "-" (73 characters).
QString newTrustToken();

// What a phone typed: only the characters that are numbers, at most the first six.
QString normalizedPairingCode(const std::optional<QString>& code);
// A presented token without surrounding blanks and line breaks; none when nothing is left.
std::optional<QString> normalizedAuthToken(const std::optional<QString>& token);

// Compares two secrets in time that depends only on their lengths, so a peer cannot learn a token or
// code character by character from response times.
bool constantTimeEquals(QStringView a, QStringView b);

}  // namespace tavelo::PairingSecrets
