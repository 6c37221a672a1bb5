/*
 * Reads a chosen file whole into memory, or returns a message fit to show. The path is opened once
 * and the checks then run on the open descriptor, so the file that was checked is the one read,
 * even if the path is replaced meanwhile. Kind is checked first, then reported size, then the
 * bytes actually read.
 */
#include "editor/GamepadFillImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace tavelo {

namespace {

Failure readFailure(const QString& reason) {
    return fail(QStringLiteral("Could not import image: ") + reason);
}

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor number twice, perhaps after it was reused for another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

Result<QByteArray> GamepadFillImageFile::read(const QString& path, qint64 maximumBytes) {
    // Non-blocking, so opening a FIFO without a writer returns at once; fstat then refuses it.
    const QByteArray encoded = QFile::encodeName(path);
    FileDescriptor file(::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return readFailure(errnoText(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return readFailure(errnoText(errno));
    if (!S_ISREG(status.st_mode))
        return readFailure(QStringLiteral("“%1” is not a regular file.").arg(path));
    if (qint64(status.st_size) > maximumBytes)
        return fail(tooLargeMessage);

    // The file may grow while it is read: one byte past the limit is enough to refuse it.
    QByteArray data;
    // With a limit of 10 the buffer holds 11: a 10-byte file ends with total 10 and passes, a
    // longer one fills all 11 and is refused.
    data.resize(qsizetype(maximumBytes) + 1);
    qint64 total = 0;
    while (total < qint64(data.size())) {
        const ssize_t count = ::read(file.get(), data.data() + total, size_t(data.size() - total));
        if (count < 0) {
            // A signal interrupted the call before any byte arrived, so the same position is read
            // again.
            if (errno == EINTR)
                continue;
            return readFailure(errnoText(errno));
        }
        if (count == 0)
            break;
        total += count;
    }
    if (total > maximumBytes)
        return fail(tooLargeMessage);
    data.truncate(qsizetype(total));
    return data;
}

}  // namespace tavelo
