#include "server/transport/DebugLogWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>

namespace tavelo {

DebugLogWriter::DebugLogWriter(DispatchQueue& logQueue, const Clock& clock, QString path,
                               QString fallbackPath, qint64 sizeLimit)
    : m_queue(logQueue)
    , m_clock(clock)
    , m_path(std::move(path))
    , m_fallbackPath(std::move(fallbackPath))
    , m_sizeLimit(sizeLimit) {
    if (m_fallbackPath.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty())
            m_fallbackPath = runtime + QLatin1Char('/') + fileName;
    }
}

QByteArray DebugLogWriter::line(const QString& event, qint64 millisecondsSince1970) {
    QString text = event;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString time = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970, Qt::UTC).toString(Qt::ISODate);
    return (QLatin1Char('[') + time + QStringLiteral("] ") + text + QLatin1Char('\n')).toUtf8();
}

DebugLogWriter::~DebugLogWriter() {
    flush();
}

void DebugLogWriter::logEvent(const QString& event) {
    // The time is taken when the event happens, not when the queue gets to it.
    QByteArray bytes = line(event, m_clock.millisecondsSince1970());
    const QMutexLocker lock(&m_held->mutex);
    m_held->lines.push_back(std::move(bytes));
    // The first line held brings the write that takes it and those logged after it.
    if (m_held->lines.size() == 1)
        (void)m_queue.after(batchDelay, writeHeld());
    else if (m_held->lines.size() >= heldLineLimit && !m_queue.async(writeHeld()))
        m_held->lines.clear();  // the queue has stopped: nothing would ever write them
}

void DebugLogWriter::flush() {
    (void)m_queue.async(writeHeld());
}

std::function<void()> DebugLogWriter::writeHeld() const {
    return [held = m_held, path = m_path, fallback = m_fallbackPath, limit = m_sizeLimit] {
        std::vector<QByteArray> lines;
        {
            const QMutexLocker lock(&held->mutex);
            lines.swap(held->lines);
        }
        if (!lines.empty())
            append(path, fallback, limit, lines);
    };
}

int DebugLogWriter::openOwnedForAppend(const QString& path, qint64* size) {
    const QByteArray native = QFile::encodeName(path);
    const int fd =
        ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
               S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    // Events name phones and addresses: a log left readable by others from an older run is closed to them.
    constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;
    if ((info.st_mode & 07777) != ownerOnly && ::fchmod(fd, ownerOnly) != 0) {
        ::close(fd);
        return -1;
    }
    *size = info.st_size;
    return fd;
}

int DebugLogWriter::openWithRoom(const QString& path, qint64 lineSize, qint64 sizeLimit, qint64* size) {
    const int fd = openOwnedForAppend(path, size);
    if (fd < 0 || *size == 0 || *size + lineSize <= sizeLimit)
        return fd;
    ::close(fd);
    // In /tmp only the owner of a file may rename it, so the file moved is the one just checked; a link
    // planted at the older name is replaced, not followed.
    const QByteArray older = QFile::encodeName(path + olderFileSuffix);
    if (::rename(QFile::encodeName(path).constData(), older.constData()) != 0)
        return -1;
    return openOwnedForAppend(path, size);
}

void DebugLogWriter::append(const QString& path, const QString& fallbackPath, qint64 sizeLimit,
                            const std::vector<QByteArray>& lines) {
    std::size_t next = 0;
    while (next < lines.size()) {
        const qint64 first = lines[next].size();
        qint64 size = 0;
        int fd = openWithRoom(path, first, sizeLimit, &size);
        if (fd < 0 && !fallbackPath.isEmpty())
            fd = openWithRoom(fallbackPath, first, sizeLimit, &size);
        if (fd < 0) {
            ++next;
            continue;
        }
        // The line the file was opened for and those after it that still fit go in one write; the next
        // line opens it again, moving it aside.
        QByteArray bytes = lines[next++];
        size += first;
        while (next < lines.size() && size + lines[next].size() <= sizeLimit) {
            size += lines[next].size();
            bytes += lines[next++];
        }
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        ::close(fd);
    }
}

}  // namespace tavelo
