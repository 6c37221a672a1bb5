#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QUuid>
#include <compare>
#include <functional>
#include <optional>
#include <variant>

#include "protocol/GameButton.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// Names one control of a keypad document independently of its element list: a built-in button by its
// GameButton, a custom control by its UUID. Selection, layer order and groups work with identities.
class GamepadControlIdentity {
public:
    enum class Kind : quint8 { builtin, custom };

    static GamepadControlIdentity builtin(GameButton button) { return GamepadControlIdentity(button); }
    static GamepadControlIdentity custom(const QUuid& uuid) { return GamepadControlIdentity(uuid); }

    Kind kind() const { return m_value.index() == 0 ? Kind::builtin : Kind::custom; }
    std::optional<GameButton> button() const;
    std::optional<QUuid> uuid() const;

    // The stable text form: "builtin.jump" or "custom." followed by the upper-case UUID text.
    QString id() const;

    // Reads the text forms an identity may be written in: "builtin.<button>", "custom.<uuid>", a button
    // raw value alone or a UUID alone (either case). Anything else names no identity.
    static std::optional<GamepadControlIdentity> fromText(QStringView text);

    friend bool operator==(const GamepadControlIdentity& a, const GamepadControlIdentity& b) {
        return a.m_value == b.m_value;
    }
    // Built-in controls first, in button order, then custom controls by UUID; only a key order for maps
    // and sets, not a layer order.
    friend std::strong_ordering operator<=>(const GamepadControlIdentity& a, const GamepadControlIdentity& b);

private:
    explicit GamepadControlIdentity(GameButton button) : m_value(button) {}
    explicit GamepadControlIdentity(const QUuid& uuid) : m_value(uuid) {}

    std::variant<GameButton, QUuid> m_value;
};

// Feeds 0 and the button's raw value for a built-in control, 1 and the UUID for a custom one.
size_t qHash(const GamepadControlIdentity& identity, size_t seed = 0) noexcept;

template <>
struct EnumTraits<GamepadControlIdentity::Kind> {
    static constexpr std::array<EnumCase<GamepadControlIdentity::Kind>, 2> cases{{
        {GamepadControlIdentity::Kind::builtin, "builtin"},
        {GamepadControlIdentity::Kind::custom, "custom"},
    }};
};
static_assert(enumTableIsInOrder<GamepadControlIdentity::Kind>());

}  // namespace tavelo

template <>
struct std::hash<tavelo::GamepadControlIdentity> {
    size_t operator()(const tavelo::GamepadControlIdentity& identity) const noexcept {
        return qHash(identity);
    }
};

// Written as {"kind": "builtin", "button": "jump"} or {"kind": "custom", "id": "<UUID>"}; also read from
// any text form that GamepadControlIdentity::fromText accepts.
template <>
struct tavelo::json::JsonCodec<tavelo::GamepadControlIdentity> {
    static GamepadControlIdentity decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadControlIdentity& identity);
};
