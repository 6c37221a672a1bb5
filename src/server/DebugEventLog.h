#pragma once

#include <QString>

#include "platform/DispatchQueue.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// The append-only diagnostic log: one line per event, "[<ISO 8601 time>] <event>". Lines are appended on
// the log queue in the order `append` was called; the file is created when missing. Failures to write are
// dropped: the log must never disturb input handling.
class DebugEventLog {
public:
    static constexpr QLatin1StringView defaultPath{"/tmp/tavelo-mac-events.log"};

    // `queue` and `clock` must outlive the log.
    DebugEventLog(QString path, DispatchQueue& queue, const Clock& clock);

    const QString& path() const { return m_path; }
    // From any thread.
    void append(const QString& event);

    // The line for an event at a time (milliseconds since 1970), with its line feed.
    static QString line(const QString& event, qint64 millisecondsSince1970);

private:
    QString m_path;
    DispatchQueue& m_queue;
    const Clock& m_clock;
};

}  // namespace tavelo
