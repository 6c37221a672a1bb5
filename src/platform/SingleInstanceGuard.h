#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tavelo {

// One helper per user session and per settings folder. Two helpers would each write their whole setups
// list and trusted-phone list over the other's, and take over the runtime-status record.
//
// A start claims two things before anything writes: the session-bus name com.larkspan.TaveloMac (two
// helpers in one session) and an exclusive flock on "helper.lock" in the settings folder (two processes
// on one folder, with or without a bus, in one session or two). Either held by another process means a helper
// runs already: this start asks it to show its window (org.freedesktop.Application.Activate on
// /com/larkspan/TaveloMac) and writes nothing. The kernel drops the lock and the bus drops the name when
// their holder ends, kill -9 included, so a dead helper never blocks the next start. The lock file is
// opened close-on-exec: applications the helper launches do not keep it.
//
// Lives on the main thread.
class SingleInstanceGuard final : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1StringView busName{"com.larkspan.TaveloMac"};
    static constexpr QLatin1StringView lockFileName{"helper.lock"};
    static constexpr QLatin1StringView activationInterface{"org.freedesktop.Application"};
    // How long a second start waits for the running helper to take the request, in milliseconds: a
    // running helper that hangs does not hold the terminal longer.
    static constexpr int activationTimeoutMs = 5000;

    enum class Claim {
        first,           // this process is the helper; the lock and the name (where there is a bus) are held
        alreadyRunning,  // another helper holds either; nothing was written
    };

    // $XDG_CONFIG_HOME/tavelo (or ~/.config/tavelo): the folder that holds the defaults folder.
    static QString standardSettingsFolder();

    // `bus` may be unconnected (no session bus): the lock alone then decides.
    explicit SingleInstanceGuard(QString settingsFolder = standardSettingsFolder(),
                                 QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // Once. Once the name is had, creates the settings folder and the lock file when missing; writes
    // nothing else.
    Claim claim();
    // What could not be had while claiming (the lock file, the bus name), one line each for the terminal.
    const QStringList& notes() const { return m_notes; }

    // After `alreadyRunning`: asks the running helper to show its window. False when none answered (no
    // bus, or the holder of the lock is on another bus).
    bool askRunningHelperToShow();

signals:
    // A later start asked this helper to show its window. On the main thread.
    void showRequested();

private:
    Claim claimBusName();
    Claim claimLock();
    void release();

    QString m_settingsFolder;
    QDBusConnection m_bus;
    QStringList m_notes;
    int m_lockFd = -1;
    bool m_ownsName = false;
    bool m_registeredObject = false;
};

}  // namespace tavelo
