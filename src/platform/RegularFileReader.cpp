#include "platform/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/WritablePages.h"

namespace tavelo {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

RegularFileReader::Outcome failed(RegularFileReader::Problem problem, int error = 0) {
    RegularFileReader::Outcome outcome;
    outcome.problem = problem;
    outcome.error = error;
    return outcome;
}

}  // namespace

QString RegularFileReader::Outcome::errorText() const {
    return QString::fromLocal8Bit(std::strerror(error));
}

RegularFileReader::Outcome RegularFileReader::read(const QString& path, qint64 maximumBytes) {
    const QByteArray name = QFile::encodeName(path);
    // Opening a device can act on it (a tape rewinds, a modem hangs up), so only a regular file is opened;
    // the check after opening covers an entry swapped in between.
    struct stat named {};
    if (::stat(name.constData(), &named) != 0)
        return failed(Problem::cannotOpen, errno);
    if (!S_ISREG(named.st_mode))
        return failed(Problem::notRegularFile);
    const FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return failed(Problem::cannotOpen, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return failed(Problem::notRegularFile);
    if (qint64(status.st_size) > maximumBytes)
        return failed(Problem::tooLarge);

    // One byte more than the file claims shows whether it grew; the buffer grows up to one past the limit.
    Outcome outcome;
    QByteArray& data = outcome.data;
    data.resize(qsizetype(status.st_size) + 1);
    prepareForWriting(data.data(), data.size());
    qsizetype filled = 0;
    while (filled < data.size()) {
        const ssize_t count = ::read(file.get(), data.data() + filled, size_t(data.size() - filled));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return failed(Problem::cannotRead, errno);
        }
        if (count == 0)
            break;
        filled += count;
        if (filled > maximumBytes)
            return failed(Problem::tooLarge);
        if (filled == data.size())
            data.resize(qsizetype(std::min<qint64>(qint64(data.size()) * 2, maximumBytes + 1)));
    }
    data.truncate(filled);
    return outcome;
}

}  // namespace tavelo
