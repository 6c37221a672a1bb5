/*
 * Builds, checks and writes the content of a keypad configuration file and derives its file name.
 * read() checks the schema and version, decodes the setups and hands them to make(), which leaves
 * the list and identifiers to GamepadProfileListRules, so a file's content and content built in
 * the program obey the same rules. toJson() writes the fields as they stand without resolving them
 * again. Errors thrown by the JSON coding become failed results.
 */
#include "profiles/TaveloKeypadConfigurationExport.h"

#include "profiles/GamepadProfileListRules.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

using json::JsonDecodingError;
using json::JsonPath;
using json::ObjectReader;
using json::ObjectWriter;

TaveloKeypadConfigurationExport TaveloKeypadConfigurationExport::make(
    const QString& schema, qint64 version, qint64 exportedAt,
    const std::vector<GamepadConfigurationProfile>& profiles, const std::optional<QUuid>& activeProfileID,
    const std::optional<QUuid>& defaultProfileID, const Clock& clock) {
    const auto resolved =
        GamepadProfileListRules::resolvedState(profiles, activeProfileID, defaultProfileID,
                                               GamepadCustomization::defaultValue().normalized(), clock);
    TaveloKeypadConfigurationExport result;
    result.schema = schema;
    result.version = version;
    result.exportedAt = exportedAt;
    // The list and both identifiers come from the same resolved state. Taking one of them from the
    // arguments could leave an identifier that names no setup in the list.
    result.profiles = resolved.profiles;
    result.activeProfileID = resolved.activeProfileID;
    result.defaultProfileID = resolved.defaultProfileID;
    return result;
}

Result<TaveloKeypadConfigurationExport> TaveloKeypadConfigurationExport::read(const QJsonValue& value,
                                                                              const Clock& clock) {
    try {
        const ObjectReader reader(value, JsonPath());
        // A file without "schema" or "version" is taken as the current format, so an object with
        // "profiles" alone can be read.
        const QString schema = reader.valueOr<QString>(QLatin1StringView("schema"), schemaIdentifier);
        const qint64 version = reader.valueOr<qint64>(QLatin1StringView("version"), currentVersion);
        // Both checks come before the setups are decoded, so a file of another format fails with
        // its real reason and not with an error about some key in a setup.
        if (schema != schemaIdentifier)
            return fail(QStringLiteral("Unsupported Tavelo keypad configuration schema: ") + schema);
        // With the bounds 1 and 3, versions 1, 2 and 3 pass while 0 and 4 are refused. The version
        // is kept as read: a version 1 file gives a value with version 1.
        if (version < oldestVersion || version > currentVersion)
            return fail(QStringLiteral("Unsupported Tavelo keypad configuration version: ") +
                        QString::number(version));
        const qint64 exportedAt =
            reader.valueOr<qint64>(QLatin1StringView("exportedAt"), clock.millisecondsSince1970());
        // Decoded as one list: unlike in the stored record, a single unreadable setup fails the
        // whole file.
        const auto profiles =
            reader.required<std::vector<GamepadConfigurationProfile>>(QLatin1StringView("profiles"));
        // Has to be refused before make(), which would put the starter setups in place of an empty
        // list as if the file had held them.
        if (profiles.empty())
            return fail(
                QStringLiteral("Tavelo keypad configuration export must contain at least one profile."));
        const auto active = reader.optional<QUuid>(QLatin1StringView("activeProfileID"));
        const auto fallback = reader.optional<QUuid>(QLatin1StringView("defaultProfileID"));
        return make(schema, version, exportedAt, profiles, active, fallback, clock);
    } catch (const JsonDecodingError& error) {
        return fail(error.message());
    }
}

Result<QJsonValue> TaveloKeypadConfigurationExport::toJson() const {
    try {
        ObjectWriter writer;
        writer.set(QLatin1StringView("schema"), schema);
        writer.set(QLatin1StringView("version"), version);
        writer.set(QLatin1StringView("exportedAt"), exportedAt);
        writer.set(QLatin1StringView("profiles"), profiles);
        writer.setOptional(QLatin1StringView("activeProfileID"), activeProfileID);
        writer.setOptional(QLatin1StringView("defaultProfileID"), defaultProfileID);
        return QJsonValue(writer.take());
    } catch (const json::JsonEncodingError& error) {
        return fail(error.message());
    }
}

// "  My Pad " gives "Tavelo-My-Pad.json". No name and a blank name both give
// "Tavelo-keypads.json".
QString TaveloKeypadConfigurationExport::defaultFileName(const std::optional<QString>& name) {
    QString base = name ? text::trimmedBlanksAndLineBreaks(*name) : QString();
    if (base.isEmpty())
        base = QStringLiteral("keypads");
    return QStringLiteral("Tavelo-") + exportFileNameSlug(base) + QStringLiteral(".json");
}

namespace {

// Works on whole code points, so a letter outside the 16-bit range is not judged by its two
// halves. Marks count as name characters, which keeps an accent stored separately from its letter.
bool isFileNameCharacter(char32_t c) {
    if (c == U'-' || c == U'_')
        return true;
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Space, tab and the other space separators; line breaks are not blanks.
bool isBlank(char32_t c) {
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

}  // namespace

// Traced for "Dev / Pad: v1.2": step 1 gives "Dev - Pad- v1-2", joining the words gives
// "Dev--Pad--v1-2", and the second collapse gives "Dev-Pad-v1-2".
QString exportFileNameSlug(QStringView text) {
    // 1: everything but name characters and blanks becomes "-".
    QList<uint> replaced;
    for (const uint c : text.toUcs4())
        replaced.append(isFileNameCharacter(c) || isBlank(c) ? c : uint(U'-'));
    // 2: words joined by "-"; 3: runs of "-" collapsed.
    QString joined;
    bool pendingSeparator = false;
    for (const uint c : replaced) {
        if (isBlank(c)) {
            // Only noted here and written before the next character, so blanks at the start or end
            // leave no separator and several in a row leave one.
            pendingSeparator = !joined.isEmpty();
            continue;
        }
        if (pendingSeparator) {
            joined += u'-';
            pendingSeparator = false;
        }
        const char32_t scalar = c;
        // Tested after the pending separator is written, so a "-" that follows a blank is dropped
        // instead of doubling it.
        if (scalar == U'-' && joined.endsWith(u'-'))
            continue;
        joined += QString::fromUcs4(&scalar, 1);
    }
    // 3 again: a word boundary next to a "-" may have made a new run.
    while (joined.contains(QStringLiteral("--")))
        joined.replace(QStringLiteral("--"), QStringLiteral("-"));
    // 4: trim the separators from both ends.
    const auto isTrimmed = [](QChar c) {
        // An underscore is kept inside a name but not at its ends: "_a_b_" becomes "a_b".
        return c == u'-' || c == u'_' || c == u'.' || isBlank(c.unicode());
    };
    qsizetype begin = 0;
    qsizetype end = joined.size();
    while (begin < end && isTrimmed(joined.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(joined.at(end - 1)))
        --end;
    const QString slug = joined.mid(begin, end - begin);
    // A text such as "___" is trimmed away entirely, and the fixed word keeps the file name from
    // having an empty part.
    return slug.isEmpty() ? QStringLiteral("keypads") : slug;
}

}  // namespace tavelo
