#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "protocol/coding/EnumCoding.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// What an embedded file of a keypad document is for.
enum class GamepadAssetRole : quint8 { background, icon, texture, reference };

template <>
struct EnumTraits<GamepadAssetRole> {
    static constexpr std::array<EnumCase<GamepadAssetRole>, 4> cases{{
        {GamepadAssetRole::background, "background"},
        {GamepadAssetRole::icon, "icon"},
        {GamepadAssetRole::texture, "texture"},
        {GamepadAssetRole::reference, "reference"},
    }};
};
static_assert(enumTableIsInOrder<GamepadAssetRole>());

// A file carried inside a keypad document. The helper keeps and passes it on; nothing here opens it.
struct GamepadAsset {
    QString id;    // a slug after normalisation, unique within its library
    QString name;  // trimmed, 1 to 64 characters after normalisation
    std::optional<QString> fileName;
    QString contentType;  // media type; trimmed, at most 80 characters, never empty after normalisation
    std::optional<QByteArray> data;
    qint64 byteCount = 0;  // the data's length when data is present, else the stored count (at least 0)
    std::optional<QString> hash;  // carried as given, never computed or checked
    GamepadAssetRole role = GamepadAssetRole::reference;

    // Larger data is dropped so one document cannot carry an unbounded file to the phone.
    static constexpr qsizetype maximumDataSize = 2'500'000;
    static constexpr int maximumNameLength = 64;         // user-perceived characters
    static constexpr int maximumContentTypeLength = 80;  // user-perceived characters

    // Without a byte count, the data's length (0 without data).
    static GamepadAsset make(QString id, QString name, std::optional<QString> fileName, QString contentType,
                             std::optional<QByteArray> data, std::optional<qint64> byteCount,
                             std::optional<QString> hash, GamepadAssetRole role);

    // The cleaned asset, or none when its identifier slugs to nothing or its name is blank.
    std::optional<GamepadAsset> normalized() const;

    friend bool operator==(const GamepadAsset&, const GamepadAsset&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadAsset> {
    static GamepadAsset decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadAsset& asset);
};
