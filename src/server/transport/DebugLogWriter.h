#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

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
//
// Lines are held for a moment and written together: a drag logs an event at every step, and a wake of the
// log thread with an open, check and close of the file for each line cost more than the line. A line
// reaches the file at most `batchDelay` after it was logged, at `flush`, or when the writer goes.
class DebugLogWriter {
public:
    static constexpr QLatin1StringView defaultPath{"/tmp/tavelo-mac-events.log"};
    static constexpr QLatin1StringView fileName{"tavelo-mac-events.log"};
    // Bytes in the log before it is moved to "<path>.1". Without a bound, refused connections from
    // changing addresses wrote 44 KB/s to it, 3.8 GB a day, until /tmp or the runtime folder was full.
    static constexpr qint64 defaultSizeLimit = 4 * 1024 * 1024;
    static constexpr QLatin1StringView olderFileSuffix{".1"};
    static constexpr std::chrono::milliseconds batchDelay{50};
    // At this many lines held they are handed to the queue at once, so a flood of events holds little
    // memory.
    static constexpr std::size_t heldLineLimit = 256;

    // `logQueue` ("Tavelo.DebugLog") and `clock` must outlive the writer. An empty `fallbackPath` means
    // $XDG_RUNTIME_DIR/tavelo-mac-events.log (none when that variable is unset). `sizeLimit` is in bytes.
    DebugLogWriter(DispatchQueue& logQueue, const Clock& clock, QString path = QString(defaultPath),
                   QString fallbackPath = {}, qint64 sizeLimit = defaultSizeLimit);
    // Hands the lines still held to the queue, which writes them if it still runs.
    ~DebugLogWriter();
    DebugLogWriter(const DebugLogWriter&) = delete;
    DebugLogWriter& operator=(const DebugLogWriter&) = delete;

    const QString& path() const { return m_path; }
    const QString& fallbackPath() const { return m_fallbackPath; }

    // From any thread.
    void logEvent(const QString& event);
    // From any thread: hands the lines held so far to the log queue now, behind the work it holds. A reader
    // of the file waits on the queue after this; an owner calls it before stopping the queue.
    void flush();

    // The line for an event at a time (milliseconds since 1970), with its line feed. Line breaks inside
    // the event become blanks, so one event is always one line.
    static QByteArray line(const QString& event, qint64 millisecondsSince1970);

private:
    struct Held {
        QMutex mutex;
        std::vector<QByteArray> lines;
    };

    // The queue work that writes what is held then.
    std::function<void()> writeHeld() const;
    // On the log queue. Takes the paths by value, so lines still queued when the writer goes are written.
    static void append(const QString& path, const QString& fallbackPath, qint64 sizeLimit,
                       const std::vector<QByteArray>& lines);
    // A descriptor with room for `lineSize` more bytes (after moving a full log aside), or -1; `size` is
    // then the file's size.
    static int openWithRoom(const QString& path, qint64 lineSize, qint64 sizeLimit, qint64* size);
    static int openOwnedForAppend(const QString& path, qint64* size);

    DispatchQueue& m_queue;
    const Clock& m_clock;
    QString m_path;
    QString m_fallbackPath;
    qint64 m_sizeLimit;
    std::shared_ptr<Held> m_held = std::make_shared<Held>();
};

}  // namespace tavelo
