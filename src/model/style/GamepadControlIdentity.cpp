/*
 * Converts control identities to and from text and JSON, and orders and hashes them. The variant's
 * alternative, button or UUID, is the one source of truth: kind, text prefix, order and hash seed
 * are all derived from it. Reading is lenient and accepts several spellings, while id() and
 * encode() each write a single form. Decoding a string goes through fromText(), so both share the
 * same rules.
 */
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

namespace {

// Shared by id() and fromText(), so text written by one can be read by the other.
constexpr QStringView builtinPrefix = u"builtin.";
constexpr QStringView customPrefix = u"custom.";

}  // namespace

std::optional<GameButton> GamepadControlIdentity::button() const {
    if (const auto* button = std::get_if<GameButton>(&m_value))
        return *button;
    return std::nullopt;
}

std::optional<QUuid> GamepadControlIdentity::uuid() const {
    if (const auto* uuid = std::get_if<QUuid>(&m_value))
        return *uuid;
    return std::nullopt;
}

QString GamepadControlIdentity::id() const {
    if (const auto* button = std::get_if<GameButton>(&m_value))
        return builtinPrefix + rawValue(*button);
    return customPrefix + json::uuidText(std::get<QUuid>(m_value));
}

std::optional<GamepadControlIdentity> GamepadControlIdentity::fromText(QStringView text) {
    // A prefix commits the text to its kind: if the rest does not parse, the result is empty and
    // the bare forms below are not tried. "builtin.jump" is looked up as "jump".
    if (text.startsWith(builtinPrefix)) {
        if (auto button = enumFromRawValue<GameButton>(text.mid(builtinPrefix.size())))
            return builtin(*button);
        return std::nullopt;
    }
    if (text.startsWith(customPrefix)) {
        if (auto uuid = json::uuidFromText(text.mid(customPrefix.size())))
            return custom(*uuid);
        return std::nullopt;
    }
    if (auto button = enumFromRawValue<GameButton>(text))
        return builtin(*button);
    if (auto uuid = json::uuidFromText(text))
        return custom(*uuid);
    return std::nullopt;
}

std::strong_ordering operator<=>(const GamepadControlIdentity& a, const GamepadControlIdentity& b) {
    // The variant index decides first, 0 for a button and 1 for a UUID. Past this line both sides
    // hold the same alternative, which the std::get calls on `b` rely on.
    if (auto order = a.m_value.index() <=> b.m_value.index(); order != 0)
        return order;
    if (const auto* button = std::get_if<GameButton>(&a.m_value))
        return *button <=> std::get<GameButton>(b.m_value);
    const QUuid& left = std::get<QUuid>(a.m_value);
    const QUuid& right = std::get<QUuid>(b.m_value);
    // Builds the three-way result from == and <, so equal here means the same as in operator==.
    if (left == right)
        return std::strong_ordering::equal;
    return left < right ? std::strong_ordering::less : std::strong_ordering::greater;
}

size_t qHash(const GamepadControlIdentity& identity, size_t seed) noexcept {
    // The leading 0 or 1 keeps the two kinds apart in the hash input.
    if (const auto button = identity.button())
        return qHashMulti(seed, 0, rawValue(*button));
    return qHashMulti(seed, 1, *identity.uuid());
}

}  // namespace tavelo

namespace tavelo::json {

GamepadControlIdentity JsonCodec<GamepadControlIdentity>::decode(const QJsonValue& value,
                                                                 const JsonPath& path) {
    if (value.isString()) {
        const QString text = value.toString();
        if (auto identity = GamepadControlIdentity::fromText(text))
            return *identity;
        // Quotes at most 64 characters, so a long input cannot bloat the message.
        throw JsonDecodingError(path, QStringLiteral("\"%1\" names no control").arg(text.left(64)));
    }
    const ObjectReader reader(value, path);
    switch (reader.required<GamepadControlIdentity::Kind>(QLatin1StringView("kind"))) {
        case GamepadControlIdentity::Kind::builtin:
            return GamepadControlIdentity::builtin(reader.required<GameButton>(QLatin1StringView("button")));
        case GamepadControlIdentity::Kind::custom:
            return GamepadControlIdentity::custom(reader.required<QUuid>(QLatin1StringView("id")));
    }
    // Reached only if the kind matches neither case; it also keeps the function from ending
    // without a value.
    throw JsonDecodingError(path, QStringLiteral("unknown control kind"));
}

// Writes the object form even for an identity that was read from a string, so "jump" comes back as
// kind "builtin" with button "jump".
QJsonValue JsonCodec<GamepadControlIdentity>::encode(const GamepadControlIdentity& identity) {
    ObjectWriter writer;
    writer.set(QLatin1StringView("kind"), identity.kind());
    if (const auto button = identity.button())
        writer.set(QLatin1StringView("button"), *button);
    else
        writer.set(QLatin1StringView("id"), *identity.uuid());
    return writer.take();
}

}  // namespace tavelo::json
