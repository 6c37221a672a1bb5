#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// A throw-away message bus of the suite's own, standing in for the system bus so that tests never reach
// the machine's services. dbus-daemon is stopped when the object goes away.
class PrivateBus {
public:
    // Empty when dbus-daemon is missing or did not come up. With `home`, what the bus starts on demand (a
    // keyring daemon) finds that folder as its home and runtime folder, never the test run's own keyring:
    // a keyring started there would only hand over to the run's daemon and never answer on this bus.
    QString start(const QString& home = {}) {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_folder.isValid()) {
            return {};
        }
        const QString address = QStringLiteral("unix:path=") + m_folder.filePath(QStringLiteral("bus"));
        if (!home.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char* name :
                 {"HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
                environment.insert(QString::fromLatin1(name), home);
            m_process.setProcessEnvironment(environment);
        }
        m_process.start(daemon,
                        {QStringLiteral("--session"), QStringLiteral("--nofork"),
                         QStringLiteral("--print-address=1"), QStringLiteral("--address=") + address});
        // The daemon prints its address once it accepts connections.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000)) {
                return {};
            }
        }
        return QString::fromUtf8(m_process.readLine().trimmed());
    }

    ~PrivateBus() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};
