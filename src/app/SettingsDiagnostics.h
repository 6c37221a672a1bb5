#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>
#include <set>

#include "model/GamepadColorSchemePreference.h"
#include "protocol/GameButton.h"

namespace tavelo {

// The value texts of the settings page's diagnostics and appearance help.
struct SettingsDiagnostics {
    // The time alone in the locale's standard style, with seconds, so it moves while heartbeats arrive;
    // an em dash without a heartbeat.
    static QString heartbeatText(const std::optional<QDateTime>& heartbeat,
                                 const QLocale& locale = QLocale());
    // The locale's time format with seconds and without the time zone: its long format less the zone.
    static QString standardTimeFormat(const QLocale& locale);
    // "7 ms"; an em dash without an estimate.
    static QString latencyText(const std::optional<qint64>& milliseconds);
    // Raw names in ascending text order joined by ", "; "None" when nothing is held.
    static QString pressedInputsText(const std::set<GameButton>& pressed);
    static QString appearanceHelp(GamepadColorSchemePreference preference);
};

}  // namespace tavelo
