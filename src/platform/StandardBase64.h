#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace tavelo {

// Decodes base64 in the one form QByteArray::toBase64 writes by default: the standard alphabet, groups of
// four characters, '=' only as the last one or two. A table lookup a character, several times as fast as
// QByteArray::fromBase64Encoding on the megabyte of a large setups record. Any other text (line breaks,
// the URL alphabet, padding left out or misplaced) gives none, and the caller decodes it the general way;
// for the text it takes, the bytes are those fromBase64Encoding gives.
std::optional<QByteArray> decodeStandardBase64(QByteArrayView text);

}  // namespace tavelo
