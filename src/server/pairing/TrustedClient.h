#pragma once

#include <QString>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// One remembered phone, keyed by the trust token it received at its first pairing.
struct TrustedClient {
    QString token;
    QString clientName;     // at its last pairing
    qint64 createdAt = 0;   // milliseconds since 1970 of the first pairing with this token
    qint64 lastSeenAt = 0;  // milliseconds since 1970 of the last pairing with this token

    friend bool operator==(const TrustedClient&, const TrustedClient&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::TrustedClient> {
    // All four keys are required.
    static TrustedClient decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const TrustedClient& client);
};
