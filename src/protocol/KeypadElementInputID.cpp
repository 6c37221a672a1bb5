/*
 * Converts an element input to and from its two stored forms and makes it usable as a key. The
 * text form leaves the primary part out and is read leniently, while the JSON object carries both
 * fields and requires both. Equality, order and hash all rest on the same two fields, so sorted
 * and hashed containers agree on which inputs are the same.
 */
#include "protocol/KeypadElementInputID.h"

#include <QHashFunctions>

namespace tavelo {

QString KeypadElementInputID::storageKey() const {
    QString key = json::uuidText(elementID);
    if (part != KeypadElementInputPart::primary)
        key += QLatin1Char('#') + rawValue(part);
    return key;
}

std::optional<KeypadElementInputID> KeypadElementInputID::fromStorageKey(QStringView key) {
    const qsizetype hash = key.indexOf(QLatin1Char('#'));
    const QStringView uuidPiece = hash < 0 ? key : key.left(hash);
    // Only the piece before the "#" decides whether there is a result.
    const std::optional<QUuid> uuid = json::uuidFromText(uuidPiece);
    if (!uuid)
        return std::nullopt;
    KeypadElementInputID id{*uuid, KeypadElementInputPart::primary};
    // With "<uuid>#a#b" the part text is "a#b", which names no part, so the preset primary stays.
    if (hash >= 0) {
        if (auto part = enumFromRawValue<KeypadElementInputPart>(key.mid(hash + 1)))
            id.part = *part;
    }
    return id;
}

std::strong_ordering operator<=>(const KeypadElementInputID& a, const KeypadElementInputID& b) {
    // QUuid orders by its fields, which is a total order consistent with equality.
    if (a.elementID != b.elementID)
        return a.elementID < b.elementID ? std::strong_ordering::less : std::strong_ordering::greater;
    // Parts compare by their place in the enum, so an element's inputs sort next to each other
    // with primary first.
    return a.part <=> b.part;
}

size_t qHash(const KeypadElementInputID& id, size_t seed) noexcept {
    // Hashes the same two fields that equality compares; a field added to the struct belongs in
    // both, and in the order above.
    return qHashMulti(seed, id.elementID, quint8(id.part));
}

}  // namespace tavelo

using namespace tavelo;
using namespace tavelo::json;

KeypadElementInputID JsonCodec<KeypadElementInputID>::decode(const QJsonValue& value, const JsonPath& path) {
    ObjectReader reader(value, path);
    return KeypadElementInputID{reader.required<QUuid>(QLatin1StringView("elementID")),
                                reader.required<KeypadElementInputPart>(QLatin1StringView("part"))};
}

QJsonValue JsonCodec<KeypadElementInputID>::encode(const KeypadElementInputID& id) {
    return ObjectWriter()
        .set(QLatin1StringView("elementID"), id.elementID)
        .set(QLatin1StringView("part"), id.part)
        .take();
}
