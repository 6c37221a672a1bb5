/*
 * Builds, cleans and serialises one embedded file of a keypad document. make() and decode() take
 * field values as they come, so an asset may hold a blank name or oversized data until
 * normalized() is called. normalized() works on a copy and either returns a cleaned asset or
 * rejects it. The codec applies none of these rules, so cleaning is a separate step for the
 * caller.
 */
#include "model/style/GamepadAsset.h"

#include "model/style/StyleIdentifierSlug.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

// Cut to `count` characters and trimmed again, so a cut ending on a blank is stable on the next pass.
QString cut(const QString& trimmed, int count) {
    return text::trimmedBlanksAndLineBreaks(text::firstGraphemes(trimmed, count));
}

}  // namespace

GamepadAsset GamepadAsset::make(QString id, QString name, std::optional<QString> fileName,
                                QString contentType, std::optional<QByteArray> data,
                                std::optional<qint64> byteCount, std::optional<QString> hash,
                                GamepadAssetRole role) {
    // A given count wins even when it disagrees with the data: 10 bytes with a count of 99 store
    // 99 here, and normalized() later makes it 10. The size has to be read before the return below
    // moves `data` away.
    const qint64 count = byteCount.value_or(data ? qint64(data->size()) : 0);
    return GamepadAsset{std::move(id),   std::move(name), std::move(fileName), std::move(contentType),
                        std::move(data), count,           std::move(hash),     role};
}

std::optional<GamepadAsset> GamepadAsset::normalized() const {
    const QString slug = styleIdentifierSlug(id);
    const QString trimmedName = text::trimmedBlanksAndLineBreaks(name);
    // Only an unusable identifier or name rejects the asset; the other fields are repaired or
    // dropped.
    if (slug.isEmpty() || trimmedName.isEmpty())
        return std::nullopt;

    GamepadAsset result = *this;
    result.id = slug;
    // Exactly 2,500,000 bytes are kept; one more drops the data, while the asset itself survives.
    if (data && data->size() > maximumDataSize)
        result.data.reset();
    result.name = cut(trimmedName, maximumNameLength);
    // A blank file name becomes an empty string but stays set.
    if (fileName)
        result.fileName = text::trimmedBlanksAndLineBreaks(*fileName);
    const QString type = text::trimmedBlanksAndLineBreaks(contentType);
    result.contentType =
        type.isEmpty() ? QStringLiteral("application/octet-stream") : cut(type, maximumContentTypeLength);
    // Tests the copy's data, not the member's, so data dropped above no longer counts: the stored
    // count is then used, with -5 raised to 0.
    result.byteCount = result.data ? qint64(result.data->size()) : std::max<qint64>(byteCount, 0);
    if (hash)
        result.hash = text::trimmedBlanksAndLineBreaks(*hash);
    return result;
}

}  // namespace tavelo

namespace tavelo::json {

GamepadAsset JsonCodec<GamepadAsset>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadAsset asset;
    asset.id = reader.required<QString>(QLatin1StringView("id"));
    asset.name = reader.required<QString>(QLatin1StringView("name"));
    asset.fileName = reader.optional<QString>(QLatin1StringView("fileName"));
    asset.contentType = reader.required<QString>(QLatin1StringView("contentType"));
    asset.data = reader.optional<QByteArray>(QLatin1StringView("data"));
    asset.byteCount = reader.required<qint64>(QLatin1StringView("byteCount"));
    asset.hash = reader.optional<QString>(QLatin1StringView("hash"));
    asset.role = reader.required<GamepadAssetRole>(QLatin1StringView("role"));
    return asset;
}

QJsonValue JsonCodec<GamepadAsset>::encode(const GamepadAsset& asset) {
    return ObjectWriter()
        .set(QLatin1StringView("id"), asset.id)
        .set(QLatin1StringView("name"), asset.name)
        .setOptional(QLatin1StringView("fileName"), asset.fileName)
        .set(QLatin1StringView("contentType"), asset.contentType)
        .setOptional(QLatin1StringView("data"), asset.data)
        .set(QLatin1StringView("byteCount"), asset.byteCount)
        .setOptional(QLatin1StringView("hash"), asset.hash)
        .set(QLatin1StringView("role"), asset.role)
        .take();
}

}  // namespace tavelo::json
