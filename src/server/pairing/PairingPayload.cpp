/*
 * Converts the pairing QR payload to and from JSON. text() fills a payload and hands it to
 * encodeJson, which uses the codec below, and both directions share the key constants so that they
 * agree on the names.
 */
#include "server/pairing/PairingPayload.h"

#include <QStringList>

using namespace tavelo;
using namespace tavelo::json;

namespace {
constexpr QLatin1StringView kType("type"), kUrls("urls"), kPairingCode("pairingCode"),
    kGeneratedAt("generatedAt");
}  // namespace

QString PairingPayload::text(const QStringList& urls, const QString& pairingCode, qint64 generatedAt) {
    // `type` is not set here; it keeps the payloadType default.
    PairingPayload payload;
    payload.urls.assign(urls.begin(), urls.end());
    payload.pairingCode = pairingCode;
    payload.generatedAt = generatedAt;
    Result<QByteArray> encoded = encodeJson(payload);
    return encoded ? QString::fromUtf8(*encoded) : QString();
}

PairingPayload JsonCodec<PairingPayload>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    PairingPayload payload;
    // Any string is accepted here; comparing it with payloadType is left to the caller.
    payload.type = reader.required<QString>(kType);
    payload.urls = reader.required<std::vector<QString>>(kUrls);
    payload.pairingCode = reader.optional<QString>(kPairingCode);
    payload.generatedAt = reader.required<qint64>(kGeneratedAt);
    return payload;
}

QJsonValue JsonCodec<PairingPayload>::encode(const PairingPayload& payload) {
    return ObjectWriter()
        .set(kType, payload.type)
        .set(kUrls, payload.urls)
        .setOptional(kPairingCode, payload.pairingCode)
        .set(kGeneratedAt, payload.generatedAt)
        .take();
}
