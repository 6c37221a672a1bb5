#pragma once

#include <QString>

#include "platform/DispatchQueue.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// The append-only diagnostic log: one line per event, "[2026-01-02T03:04:05Z] event", appended on the
// log queue in the order `logEvent` was called. The file is created when missing and never truncated.
// A line that would take it past the size limit first moves it to "<path>.1" (replacing the older one)
// and starts a new file, so the log and its one older file hold at most twice the limit.
//
// The usual path lies in /tmp, where anyone can create a file or a link first. So the file is opened
// without following links and made readable by its owner only (an older log readable by others too); a
// file that is no regular file of ours, a link, or a full log that cannot be moved aside is refused and
// the lines go to the fallback (the per-user runtime folder) instead. A line that cannot be written is
// dropped: the log must never disturb input handling.
class DebugLogWriter {
public:
    static constexpr QLatin1StringView defaultPath{"/tmp/tavelo-mac-events.log"};
    static constexpr QLatin1StringView fileName{"tavelo-mac-events.log"};
    // Bytes in the log before it is moved to "<path>.1". Without a bound, refused connections from
    // changing addresses wrote 44 KB/s to it, 3.8 GB a day, until /tmp or the runtime folder was full.
    static constexpr qint64 defaultSizeLimit = 4 * 1024 * 1024;
    static constexpr QLatin1StringView olderFileSuffix{".1"};

    // `logQueue` ("Tavelo.DebugLog") and `clock` must outlive the writer. An empty `fallbackPath` means
    // $XDG_RUNTIME_DIR/tavelo-mac-events.log (none when that variable is unset). `sizeLimit` is in bytes.
    DebugLogWriter(DispatchQueue& logQueue, const Clock& clock, QString path = QString(defaultPath),
                   QString fallbackPath = {}, qint64 sizeLimit = defaultSizeLimit);

    const QString& path() const { return m_path; }
    const QString& fallbackPath() const { return m_fallbackPath; }

    // From any thread.
    void logEvent(const QString& event);

    // The line for an event at a time (milliseconds since 1970), with its line feed. Line breaks inside
    // the event become blanks, so one event is always one line.
    static QByteArray line(const QString& event, qint64 millisecondsSince1970);

private:
    // On the log queue. Takes the paths by value, so lines still queued when the writer goes are written.
    static void append(const QString& path, const QString& fallbackPath, qint64 sizeLimit,
                       const QByteArray& line);
    // A descriptor with room for `lineSize` more bytes (after moving a full log aside), or -1.
    static int openWithRoom(const QString& path, qint64 lineSize, qint64 sizeLimit);
    static int openOwnedForAppend(const QString& path, qint64* size);

    DispatchQueue& m_queue;
    const Clock& m_clock;
    QString m_path;
    QString m_fallbackPath;
    qint64 m_sizeLimit;
};

}  // namespace tavelo
