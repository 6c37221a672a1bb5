#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

enum class GamepadProfileLaunchTargetKind : quint8 { application };

template <>
struct EnumTraits<GamepadProfileLaunchTargetKind> {
    static constexpr std::array<EnumCase<GamepadProfileLaunchTargetKind>, 1> cases{{
        {GamepadProfileLaunchTargetKind::application, "application"},
    }};
};

// The application attached to a keypad setup. On this system an application is a desktop entry:
// `bundleIdentifier` holds its desktop-file id and `filePath` the path of its .desktop file. Records
// written on the other platform keep their fields unchanged (so files and phone lists round-trip); they
// simply do not resolve here.
//
// Normalising never looks anything up: setups are normalised on the network thread for lists the phone
// sends. The icon is drawn by GamepadProfileLaunchTargetResolver when an application is attached or when
// a screen asks for it.
struct GamepadProfileLaunchTarget {
    using TargetKind = GamepadProfileLaunchTargetKind;

    // Larger icon data is never kept: a setup list travels to the phone in one message.
    static constexpr qsizetype maxIconPNGByteCount = 200000;

    TargetKind kind = TargetKind::application;
    QString displayName;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> filePath;  // a leading "~" stands for the home folder
    // Made on the other platform; it has no meaning here and is carried along untouched.
    std::optional<QByteArray> bookmarkData;
    std::optional<QByteArray> iconPNGData;  // 128 x 128 PNG, at most maxIconPNGByteCount bytes
    qint64 attachedAt = 0;                  // milliseconds since 1970

    // Display name trimmed ("Application" when blank), identifier and path trimmed (none when blank),
    // icon data over the limit dropped.
    GamepadProfileLaunchTarget normalized() const;

    friend bool operator==(const GamepadProfileLaunchTarget&, const GamepadProfileLaunchTarget&) = default;
};

// The text without white space and line breaks at both ends; none when nothing is left.
std::optional<QString> trimmedNonEmpty(QStringView text);

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadProfileLaunchTarget> {
    // "kind", "displayName" and "attachedAt" required; nothing is normalised.
    static tavelo::GamepadProfileLaunchTarget decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadProfileLaunchTarget& target);
};
