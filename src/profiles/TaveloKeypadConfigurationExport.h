#pragma once

#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

#include "profiles/GamepadConfigurationProfile.h"
#include "protocol/coding/Clock.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The content of a keypad configuration file: setups with their active and default setup. Every value
// made by make() or read() holds a non-empty, normalised list without duplicate identifiers, and both
// identifiers name setups of it.
struct TaveloKeypadConfigurationExport {
    static constexpr QLatin1StringView schemaIdentifier{"com.larkspan.tavelo.keypad-configuration"};
    static constexpr qint64 currentVersion = 3;
    static constexpr qint64 oldestVersion = 1;

    QString schema = schemaIdentifier;
    qint64 version = currentVersion;
    qint64 exportedAt = 0;  // milliseconds since 1970
    std::vector<GamepadConfigurationProfile> profiles;
    std::optional<QUuid> activeProfileID;
    std::optional<QUuid> defaultProfileID;

    // Keeps schema, version and time as given and resolves the list and identifiers like the profile
    // store does (the starter list from the default document when the list is empty).
    static TaveloKeypadConfigurationExport make(const QString& schema, qint64 version, qint64 exportedAt,
                                                const std::vector<GamepadConfigurationProfile>& profiles,
                                                const std::optional<QUuid>& activeProfileID,
                                                const std::optional<QUuid>& defaultProfileID,
                                                const Clock& clock);

    // Checks the schema and version, requires at least one setup, then resolves like make(). The failure
    // is the message shown to the user; nothing is partly read.
    static Result<TaveloKeypadConfigurationExport> read(const QJsonValue& value, const Clock& clock);
    // The file's JSON object; the identifiers only when present.
    Result<QJsonValue> toJson() const;

    // "Tavelo-<slug of the trimmed name, or keypads>.json".
    static QString defaultFileName(const std::optional<QString>& name);

    friend bool operator==(const TaveloKeypadConfigurationExport&,
                           const TaveloKeypadConfigurationExport&) = default;
};

// A text usable in a file name: letters, marks, digits, "-" and "_" kept, words joined by single "-",
// "-", "_", "." and blanks trimmed from the ends; "keypads" when nothing is left.
QString exportFileNameSlug(QStringView text);

}  // namespace tavelo
