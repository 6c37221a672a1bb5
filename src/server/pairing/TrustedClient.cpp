/*
 * Converts a remembered phone to and from a JSON object, using the same key constants both ways so
 * that a written record reads back.
 */
#include "server/pairing/TrustedClient.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {
constexpr QLatin1StringView kToken("token"), kClientName("clientName"), kCreatedAt("createdAt"),
    kLastSeenAt("lastSeenAt");
}  // namespace

TrustedClient JsonCodec<TrustedClient>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    // The values fill the struct by position; token and clientName are both strings, so swapping
    // them would still compile.
    return TrustedClient{reader.required<QString>(kToken), reader.required<QString>(kClientName),
                         reader.required<qint64>(kCreatedAt), reader.required<qint64>(kLastSeenAt)};
}

QJsonValue JsonCodec<TrustedClient>::encode(const TrustedClient& client) {
    return ObjectWriter()
        .set(kToken, client.token)
        .set(kClientName, client.clientName)
        .set(kCreatedAt, client.createdAt)
        .set(kLastSeenAt, client.lastSeenAt)
        .take();
}
