/*
 * Cleans the record of an attached application and converts it to and from JSON. The two jobs are
 * separate: the codec carries fields as they are, so a caller that needs trimmed text and a
 * bounded icon has to normalise as well. Blank text becomes an absent value through one trimming
 * rule, which other code can call too.
 */
#include "profiles/GamepadProfileLaunchTarget.h"

#include "protocol/coding/TextRules.h"

namespace tavelo {

std::optional<QString> trimmedNonEmpty(QStringView text) {
    QString trimmed = text::trimmedBlanksAndLineBreaks(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

namespace {
// The qualified call reaches only the public overload. Unqualified, a QString would convert
// equally well to a view or to an optional, and the call would be ambiguous.
std::optional<QString> trimmedNonEmpty(const std::optional<QString>& text) {
    return text ? tavelo::trimmedNonEmpty(*text) : std::nullopt;
}
}  // namespace

GamepadProfileLaunchTarget GamepadProfileLaunchTarget::normalized() const {
    GamepadProfileLaunchTarget result = *this;
    result.displayName = tavelo::trimmedNonEmpty(displayName).value_or(QStringLiteral("Application"));
    result.bundleIdentifier = trimmedNonEmpty(bundleIdentifier);
    result.filePath = trimmedNonEmpty(filePath);
    // Exactly 200000 bytes are kept and 200001 are dropped whole, as a shortened PNG would be of
    // no use.
    if (result.iconPNGData && result.iconPNGData->size() > maxIconPNGByteCount)
        result.iconPNGData.reset();
    return result;
}

}  // namespace tavelo

using namespace tavelo;
using namespace tavelo::json;

// The keys must stay the same as in `encode`, or records already written lose fields or, for the
// required ones, no longer decode.
GamepadProfileLaunchTarget JsonCodec<GamepadProfileLaunchTarget>::decode(const QJsonValue& value,
                                                                         const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadProfileLaunchTarget target;
    target.kind = reader.required<GamepadProfileLaunchTargetKind>(QLatin1StringView("kind"));
    target.displayName = reader.required<QString>(QLatin1StringView("displayName"));
    target.bundleIdentifier = reader.optional<QString>(QLatin1StringView("bundleIdentifier"));
    target.filePath = reader.optional<QString>(QLatin1StringView("filePath"));
    target.bookmarkData = reader.optional<QByteArray>(QLatin1StringView("bookmarkData"));
    target.iconPNGData = reader.optional<QByteArray>(QLatin1StringView("iconPNGData"));
    target.attachedAt = reader.required<qint64>(QLatin1StringView("attachedAt"));
    return target;
}

// An icon over the limit is written out like any other unless the target was normalised first.
QJsonValue JsonCodec<GamepadProfileLaunchTarget>::encode(const GamepadProfileLaunchTarget& target) {
    ObjectWriter writer;
    writer.set(QLatin1StringView("kind"), target.kind);
    writer.set(QLatin1StringView("displayName"), target.displayName);
    writer.setOptional(QLatin1StringView("bundleIdentifier"), target.bundleIdentifier);
    writer.setOptional(QLatin1StringView("filePath"), target.filePath);
    writer.setOptional(QLatin1StringView("bookmarkData"), target.bookmarkData);
    writer.setOptional(QLatin1StringView("iconPNGData"), target.iconPNGData);
    writer.set(QLatin1StringView("attachedAt"), target.attachedAt);
    return writer.take();
}
