#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <type_traits>

#include "platform/ThreadAffinity.h"
#include "protocol/ControllerClientDeviceInfo.h"
#include "protocol/GameButton.h"
#include "server/ServerPublication.h"

namespace tavelo {

using OptionalText = std::optional<QString>;
using OptionalClientDeviceInfo = std::optional<ControllerClientDeviceInfo>;
using OptionalDateTime = std::optional<QDateTime>;
using OptionalMilliseconds = std::optional<qint64>;
using GameButtonSet = std::set<GameButton>;

// What the screens show of the server's run: listening, the phone's connection and pairing, the input
// counters, input access and the diagnostics lines.
struct MacServerStatusValues {
    QString statusText = QStringLiteral("Stopped");
    bool isRunning = false;
    bool isClientConnected = false;
    QStringList localURLs;
    QString pairingCode;
    bool isPairingPending = false;
    bool pairingCodesRefused = false;
    OptionalText pendingPairingClientName;
    QString clientName = QStringLiteral("No client");
    OptionalClientDeviceInfo clientDeviceInfo;
    OptionalDateTime lastHeartbeat;
    QString lastReceivedEvent = QStringLiteral("None");
    OptionalMilliseconds estimatedLatencyMS;
    GameButtonSet pressedButtons;
    qint64 missedButtonFrames = 0;
    qint64 ignoredButtonEdges = 0;
    qint64 recoveredButtonEdges = 0;
    bool accessibilityTrusted = false;
    bool keysReachOnlyX11Applications = false;
    quint16 port = 0;
    QString keyringDiagnostics;
    QString storedSettingsDiagnostics;
    QDateTime lastAccessibilityRefresh = QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
};

// The server's published run status. It belongs to the main thread: every read and write checks it, and
// work elsewhere reaches it only through a hop to the main queue.
class MacServerStatus {
public:
    using Values = MacServerStatusValues;

    MacServerStatus(ServerPublication& publication, quint16 port);

    const Values& values() const {
        m_thread.check();
        return m_values;
    }
    // Sets a value and emits its signal (at the end of the batch under way, if any).
    template <class T>
    void publish(T Values::*field, std::type_identity_t<T> value, ServerPublication::Signal signal) {
        m_thread.check();
        m_values.*field = std::move(value);
        m_publication.changed(signal);
    }
    // Sets a value whose signal goes out with another one's, or before anyone observes it.
    template <class T>
    void set(T Values::*field, std::type_identity_t<T> value) {
        m_thread.check();
        m_values.*field = std::move(value);
    }

private:
    ServerPublication& m_publication;
    ThreadAffinity m_thread = ThreadAffinity::ofCurrentThread();
    Values m_values;
};

}  // namespace tavelo
