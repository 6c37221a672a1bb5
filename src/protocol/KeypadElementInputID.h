#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>
#include <compare>
#include <optional>

#include "protocol/KeypadElementInputPart.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// One input of one keypad element. Serves as a map and set key (held element inputs, pending messages).
struct KeypadElementInputID {
    QUuid elementID;
    KeypadElementInputPart part = KeypadElementInputPart::primary;

    // The one text that names the input: the element's upper-case UUID alone for the primary part, else
    // the UUID, "#" and the part's raw value ("…#joystick_left").
    QString storageKey() const;

    // Splits at the first "#". Gives nothing only when the first piece is not a UUID; a second piece that
    // names no part falls back to the primary input, so an old or foreign key still finds its element.
    static std::optional<KeypadElementInputID> fromStorageKey(QStringView key);

    friend bool operator==(const KeypadElementInputID&, const KeypadElementInputID&) = default;
    friend std::strong_ordering operator<=>(const KeypadElementInputID& a, const KeypadElementInputID& b);
};

size_t qHash(const KeypadElementInputID& id, size_t seed = 0) noexcept;

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::KeypadElementInputID> {
    static KeypadElementInputID decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const KeypadElementInputID& id);
};
