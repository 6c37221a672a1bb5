/*
 * Formats events as lines stamped in UTC and appends them to a file from tasks on a queue. The
 * file is opened anew for each event, so one removed in between is created again.
 */
#include "server/DebugEventLog.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

namespace tavelo {

DebugEventLog::DebugEventLog(QString path, DispatchQueue& queue, const Clock& clock)
    : m_path(std::move(path)), m_queue(queue), m_clock(clock) {}

void DebugEventLog::append(const QString& event) {
    // Path and event are copied because the task can run after the caller's string is gone. The
    // time is read when the task runs.
    m_queue.async([path = m_path, event, &clock = m_clock] {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        file.write(line(event, clock.millisecondsSince1970()).toUtf8());
    });
}

QString DebugEventLog::line(const QString& event, qint64 millisecondsSince1970) {
    const QString time = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970, Qt::UTC).toString(Qt::ISODate);
    return QLatin1Char('[') + time + QStringLiteral("] ") + event + QLatin1Char('\n');
}

}  // namespace tavelo
