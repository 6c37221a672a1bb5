#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The text of the pairing QR code: where the helper listens and the code to pair with.
struct PairingPayload {
    static constexpr QLatin1StringView payloadType{"tavelo-pair"};

    QString type = QString(payloadType);
    std::vector<QString> urls;  // ws:// addresses
    std::optional<QString> pairingCode;
    qint64 generatedAt = 0;  // milliseconds since 1970

    // The compact JSON text of a payload for these addresses and code made at `generatedAt`; empty when
    // it cannot be encoded.
    static QString text(const QStringList& urls, const QString& pairingCode, qint64 generatedAt);

    friend bool operator==(const PairingPayload&, const PairingPayload&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::PairingPayload> {
    // "type", "urls" and "generatedAt" are required.
    static PairingPayload decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const PairingPayload& payload);
};
