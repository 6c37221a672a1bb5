/*
 * Repairs a layer group against the set of known controls and maps groups to and from JSON.
 * Decoding keeps the name and children as read; normalized() then returns a cleaned copy, or
 * nothing when no child survives.
 */
#include "model/style/GamepadLayerGroup.h"

#include "protocol/coding/TextRules.h"

namespace tavelo {

// Children keep their original order. With A, B, A, C and only A and C known, the result is A, C.
// The id and both flags pass through unchanged.
std::optional<GamepadLayerGroup> GamepadLayerGroup::normalized(
    const QSet<GamepadControlIdentity>& known) const {
    std::vector<GamepadControlIdentity> kept;
    QSet<GamepadControlIdentity> seen;
    for (const auto& child : children) {
        if (!known.contains(child) || seen.contains(child))
            continue;
        seen.insert(child);
        kept.push_back(child);
    }
    // A group whose list was empty from the start is dropped here too, whatever its name.
    if (kept.empty())
        return std::nullopt;

    const QString trimmed = text::trimmedBlanksAndLineBreaks(name);
    // The fallback is chosen after trimming, so a name of blanks alone also becomes "Group". The
    // text to be cut therefore starts with a visible character, and the later trim cannot empty
    // it.
    const QString shown = trimmed.isEmpty() ? QStringLiteral("Group") : trimmed;
    // Trimmed again after the cut, so a name cut just after a blank is stable.
    return GamepadLayerGroup{id,
                             text::trimmedBlanksAndLineBreaks(text::firstGraphemes(shown, maximumNameLength)),
                             std::move(kept), isLocked, isHidden};
}

}  // namespace tavelo

namespace tavelo::json {

GamepadLayerGroup JsonCodec<GamepadLayerGroup>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadLayerGroup group;
    group.id = reader.required<QUuid>(QLatin1StringView("id"));
    group.name = reader.required<QString>(QLatin1StringView("name"));
    group.children = reader.required<std::vector<GamepadControlIdentity>>(QLatin1StringView("children"));
    group.isLocked = reader.required<bool>(QLatin1StringView("isLocked"));
    group.isHidden = reader.required<bool>(QLatin1StringView("isHidden"));
    return group;
}

QJsonValue JsonCodec<GamepadLayerGroup>::encode(const GamepadLayerGroup& group) {
    return ObjectWriter()
        .set(QLatin1StringView("id"), group.id)
        .set(QLatin1StringView("name"), group.name)
        .set(QLatin1StringView("children"), group.children)
        .set(QLatin1StringView("isLocked"), group.isLocked)
        .set(QLatin1StringView("isHidden"), group.isHidden)
        .take();
}

}  // namespace tavelo::json
