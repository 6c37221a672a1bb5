/*
 * Checks the setups carried by a message and passes them on as untyped JSON. The list codec walks
 * the array and hands each element to the single-setup codec, which reads the known keys only to
 * provoke an error and then returns the object itself. Errors travel as JsonDecodingError with the
 * path of the offending key, and one bad setup rejects the whole list.
 */
#include "protocol/ControllerMessagePayloads.h"

#include <QJsonArray>
#include <array>

using namespace tavelo::json;

namespace tavelo {

namespace {

// The raw values of a setup's output mode (keyboard shortcuts, virtual gamepad, per-button mix).
constexpr std::array<QLatin1StringView, 3> kOutputModes{
    QLatin1StringView("keyboard"), QLatin1StringView("controller"), QLatin1StringView("custom")};

}  // namespace

GamepadProfilePayload GamepadProfilePayloadCodec::decode(const QJsonValue& value, const JsonPath& path,
                                                         ProfileCheck checkProfile) {
    // The values read below are discarded on purpose; the reads matter because they throw on a
    // wrong kind. Returning reader.object() at the end keeps keys that are not checked here.
    const ObjectReader reader(value, path);
    (void)reader.optional<QUuid>(QLatin1StringView("id"));
    (void)reader.optional<QString>(QLatin1StringView("name"));
    for (const char* key :
         {"customization", "landscapeCustomization", "portraitCustomization", "launchTarget"})
        (void)reader.optional<QJsonObject>(QLatin1StringView(key));
    if (const auto mode = reader.optional<QString>(QLatin1StringView("outputMode"))) {
        bool known = false;
        // The comparison is case-sensitive: "custom" passes, "Custom" is rejected.
        for (const QLatin1StringView raw : kOutputModes)
            known = known || *mode == raw;
        // The error quotes at most 64 characters of the received value, so an oversized string
        // cannot inflate the message.
        if (!known)
            throw JsonDecodingError(path.child(QLatin1StringView("outputMode")),
                                    QStringLiteral("\"%1\" is not a known value").arg(mode->left(64)));
    }
    // Milliseconds since 1970, a whole number as the setup's own decoder reads it.
    if (reader.has(QLatin1StringView("updatedAt")))
        (void)decodeInt64(reader.raw(QLatin1StringView("updatedAt")),
                          path.child(QLatin1StringView("updatedAt")));
    // The callback returns nothing, so it can reject a setup only by throwing. It receives the
    // original value, not a filtered copy.
    if (checkProfile)
        checkProfile(value, path);
    return reader.object();
}

std::vector<GamepadProfilePayload> GamepadProfileListPayloadCodec::decode(
    const QJsonValue& value, const JsonPath& path, GamepadProfilePayloadCodec::ProfileCheck checkProfile) {
    if (!value.isArray())
        throw JsonDecodingError(path, QStringLiteral("expected an array, found ") + describeKind(value));
    const QJsonArray array = value.toArray();
    std::vector<GamepadProfilePayload> profiles;
    profiles.reserve(std::size_t(array.size()));
    // The index becomes part of the path, so an error in the third setup points at element 2.
    for (qsizetype i = 0; i < array.size(); ++i)
        profiles.push_back(GamepadProfilePayloadCodec::decode(array.at(i), path.child(i), checkProfile));
    return profiles;
}

QJsonValue GamepadProfileListPayloadCodec::encode(const std::vector<GamepadProfilePayload>& profiles) {
    QJsonArray array;
    for (const GamepadProfilePayload& profile : profiles)
        array.append(profile);
    return array;
}

}  // namespace tavelo
