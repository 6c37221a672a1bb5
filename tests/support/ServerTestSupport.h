#pragma once

#include <QFile>
#include <QStringList>
#include <QTcpServer>

#include "protocol/coding/Clock.h"

namespace tavelo::test {

// The clock a server under test runs on: a manual one the test moves (the default), or the system's,
// for benchmarks whose timers and pacing must follow real time.
enum class ServerClock { manual, system };

// The clock of `which` kind: `manual` or `system`.
inline const Clock* serverClock(ServerClock which, const ManualClock& manual, const SystemClock& system) {
    return which == ServerClock::system ? static_cast<const Clock*>(&system) : &manual;
}

// The first free loopback port from `first` on, so suites running side by side each use ports of their
// own (each suite starts from a base of its own); 0 when a hundred in a row are taken.
inline quint16 freeLoopbackPort(quint16 first) {
    QTcpServer probe;
    for (quint16 port = first; port < first + 100; ++port) {
        if (probe.listen(QHostAddress::LocalHost, port)) {
            probe.close();
            return port;
        }
    }
    return 0;
}

// The events of a debug log file without their time stamps; empty when there is no file.
inline QStringList debugLogEvents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList events;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            events.append(QString::fromUtf8(line.mid(line.indexOf("] ") + 2)));
    }
    return events;
}

}  // namespace tavelo::test
