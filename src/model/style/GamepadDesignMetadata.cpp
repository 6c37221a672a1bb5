/*
 * Repairs a keypad document's editor metadata against the controls the document has now, and
 * converts it to and from JSON. normalized() builds a fresh value field by field with the two
 * helpers below, then asks isDefault() whether that value is worth keeping, so the check must come
 * after the repairs. Decoding repairs nothing, because the list of controls is not at hand there;
 * a decoded value has to pass through normalized() before its layer order or groups can be relied
 * on.
 */
#include "model/style/GamepadDesignMetadata.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

// Stored order first, then the controls it does not mention, in default order, so a newly added
// control ends up on top. With controls A, B, C and a stored order C, X, A, C the result is C, A,
// B: X is unknown and the second C is a repeat.
std::vector<GamepadControlIdentity> repairedLayerOrder(const std::vector<GamepadControlIdentity>& stored,
                                                       const std::vector<GamepadControlIdentity>& identities,
                                                       const QSet<GamepadControlIdentity>& known) {
    std::vector<GamepadControlIdentity> order;
    QSet<GamepadControlIdentity> kept;
    const auto keep = [&](const GamepadControlIdentity& identity) {
        if (!known.contains(identity) || kept.contains(identity))
            return;
        kept.insert(identity);
        order.push_back(identity);
    };
    for (const auto& identity : stored)
        keep(identity);
    for (const auto& identity : identities)
        keep(identity);
    return order;
}

// Trimmed, cut and trimmed again before repeats are removed, so two long tags that agree in their first
// characters become one tag and a cut ending on a blank leaves no trailing blank; normalising the result
// again then changes nothing.
std::vector<QString> normalizedTags(const std::vector<QString>& tags) {
    std::vector<QString> result;
    for (const QString& tag : tags) {
        const QString cleaned = text::trimmedBlanksAndLineBreaks(text::firstGraphemes(
            text::trimmedBlanksAndLineBreaks(tag), GamepadDesignMetadata::maximumTagLength));
        if (!cleaned.isEmpty())
            result.push_back(cleaned);
    }
    // Plain code-point order, case-sensitive.
    std::sort(result.begin(), result.end(), [](const QString& a, const QString& b) {
        return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
    });
    // std::unique only drops neighbours that are equal, so it depends on the sort just before it.
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

}  // namespace

std::optional<GamepadDesignMetadata> GamepadDesignMetadata::normalized(
    const std::vector<GamepadControlIdentity>& identities) const {
    const QSet<GamepadControlIdentity> known(identities.begin(), identities.end());

    GamepadDesignMetadata result;
    result.schemaVersion = std::max<qint64>(schemaVersion, 1);
    result.layerOrder = repairedLayerOrder(layerOrder, identities, known);
    // A group whose own normalisation yields nothing is left out; the others keep their relative
    // order.
    for (const auto& group : groups) {
        if (auto normal = group.normalized(known))
            result.groups.push_back(std::move(*normal));
    }
    result.grid = grid.normalized();
    result.guides = guides;
    // Guides are never dropped; a NaN or infinite position becomes 0, since JSON has no such
    // numbers and a NaN would also make the metadata unequal to itself.
    for (auto& guide : result.guides) {
        if (!std::isfinite(guide.position))
            guide.position = 0;
    }
    if (notes) {
        // Trimming before the cut keeps leading blanks from using up the 500 characters; trimming
        // after it removes a blank the cut may have left at the end. Blank notes stay unset.
        const QString trimmed = text::trimmedBlanksAndLineBreaks(*notes);
        if (!trimmed.isEmpty())
            result.notes =
                text::trimmedBlanksAndLineBreaks(text::firstGraphemes(trimmed, maximumNotesLength));
    }
    result.tags = normalizedTags(tags);

    // The check runs on the repaired value, so a stored order that named only deleted controls has
    // already turned into the default order and counts as default.
    if (result.isDefault(identities))
        return std::nullopt;
    return result;
}

// An order equal to `identities` counts as default only when the sequence matches too. A schema
// version of 2 or more is enough to keep otherwise empty metadata.
bool GamepadDesignMetadata::isDefault(const std::vector<GamepadControlIdentity>& identities) const {
    return schemaVersion <= 1 && (layerOrder.empty() || layerOrder == identities) && groups.empty() &&
           grid.isDefault() && guides.empty() &&
           (!notes || text::trimmedBlanksAndLineBreaks(*notes).isEmpty()) && tags.empty();
}

}  // namespace tavelo

namespace tavelo::json {

// Only the notes may be absent; the other keys are read as required, even when their lists are
// empty.
GamepadDesignMetadata JsonCodec<GamepadDesignMetadata>::decode(const QJsonValue& value,
                                                               const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadDesignMetadata metadata;
    metadata.schemaVersion = reader.required<qint64>(QLatin1StringView("schemaVersion"));
    metadata.layerOrder =
        reader.required<std::vector<GamepadControlIdentity>>(QLatin1StringView("layerOrder"));
    metadata.groups = reader.required<std::vector<GamepadLayerGroup>>(QLatin1StringView("groups"));
    metadata.grid = reader.required<GamepadEditorGridSettings>(QLatin1StringView("grid"));
    metadata.guides = reader.required<std::vector<GamepadEditorGuide>>(QLatin1StringView("guides"));
    metadata.notes = reader.optional<QString>(QLatin1StringView("notes"));
    metadata.tags = reader.required<std::vector<QString>>(QLatin1StringView("tags"));
    return metadata;
}

QJsonValue JsonCodec<GamepadDesignMetadata>::encode(const GamepadDesignMetadata& metadata) {
    return ObjectWriter()
        .set(QLatin1StringView("schemaVersion"), metadata.schemaVersion)
        .set(QLatin1StringView("layerOrder"), metadata.layerOrder)
        .set(QLatin1StringView("groups"), metadata.groups)
        .set(QLatin1StringView("grid"), metadata.grid)
        .set(QLatin1StringView("guides"), metadata.guides)
        .setOptional(QLatin1StringView("notes"), metadata.notes)
        .set(QLatin1StringView("tags"), metadata.tags)
        .take();
}

}  // namespace tavelo::json
