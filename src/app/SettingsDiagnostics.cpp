#include "app/SettingsDiagnostics.h"

#include <QLocale>
#include <QStringList>

namespace tavelo {

QString SettingsDiagnostics::heartbeatText(const std::optional<QDateTime>& heartbeat) {
    if (!heartbeat)
        return QStringLiteral("—");
    return QLocale().toString(heartbeat->toLocalTime().time(), QLocale::ShortFormat);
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
    names.sort();
    return names.join(QStringLiteral(", "));
}

QString SettingsDiagnostics::appearanceHelp(GamepadColorSchemePreference preference) {
    switch (preference) {
        case GamepadColorSchemePreference::system: return QStringLiteral("Match the current device appearance.");
        case GamepadColorSchemePreference::light: return QStringLiteral("Always render the keypad in light mode.");
        case GamepadColorSchemePreference::dark: return QStringLiteral("Always render the keypad in dark mode.");
    }
    return {};
}

}  // namespace tavelo
