/*
 * Turns server readings into the texts the settings page shows. The functions keep no state: a
 * missing or empty reading gets a placeholder, and heartbeatText builds its format through
 * standardTimeFormat.
 */
#include "app/SettingsDiagnostics.h"

#include <QStringList>

namespace tavelo {

QString SettingsDiagnostics::standardTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // Drops each time-zone field ("t" runs outside quoted text) with the blanks before it.
    QString result;
    // Quoted text is literal, so a "t" inside it is kept. A doubled quote flips the flag twice and
    // leaves it as it was.
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && c == u't') {
            while (i + 1 < format.size() && format[i + 1] == u't')
                ++i;
            // "HH:mm:ss tttt" has its blank copied before the zone is met, so it is taken back
            // here, giving "HH:mm:ss".
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            continue;
        }
        result.append(c);
    }
    // A zone at the front leaves its following blank behind, which goes here.
    return result.trimmed();
}

QString SettingsDiagnostics::heartbeatText(const std::optional<QDateTime>& heartbeat, const QLocale& locale) {
    if (!heartbeat)
        return QStringLiteral("—");
    // Converted to local time before the date is dropped, or the clock time would be in the
    // heartbeat's own zone.
    return locale.toString(heartbeat->toLocalTime().time(), standardTimeFormat(locale));
}

QString SettingsDiagnostics::latencyText(const std::optional<qint64>& milliseconds) {
    if (!milliseconds)
        return QStringLiteral("—");
    return QString::number(*milliseconds) + QStringLiteral(" ms");
}

QString SettingsDiagnostics::pressedInputsText(const std::set<GameButton>& pressed) {
    if (pressed.empty())
        return QStringLiteral("None");
    QStringList names;
    for (const GameButton button : pressed)
        names.append(rawValue(button));
    // The set is ordered by button, not by name.
    names.sort();
    return names.join(QStringLiteral(", "));
}

QString SettingsDiagnostics::appearanceHelp(GamepadColorSchemePreference preference) {
    switch (preference) {
        case GamepadColorSchemePreference::system:
            return QStringLiteral("Match the current device appearance.");
        case GamepadColorSchemePreference::light:
            return QStringLiteral("Always render the keypad in light mode.");
        case GamepadColorSchemePreference::dark:
            return QStringLiteral("Always render the keypad in dark mode.");
    }
    return {};
}

}  // namespace tavelo
