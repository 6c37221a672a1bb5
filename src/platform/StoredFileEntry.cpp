#include "platform/StoredFileEntry.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tavelo {

namespace {

// Far more than two failures of one key in one second ever need; past it something renames in a loop.
constexpr int kMaximumSetAsideAttempts = 1000;

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

StoredFileEntry::Inspection notUsable(const StoredFileEntry::Identity& identity, QString problem) {
    return {StoredFileEntry::Kind::notUsable, identity, std::move(problem)};
}

QString kindName(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// Renames without replacing anything: the kernel refuses a taken name; where the file system cannot do
// that, a name seen free an instant before is taken.
int renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
#ifdef SYS_renameat2
    if (::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 1 /* NOREPLACE */) ==
        0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    struct stat taken {};
    if (::lstat(to.constData(), &taken) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// A link to a file not there yet whose first write can create it: the target is no entry at all (not
// another link to nothing) and its folder exists.
bool linksToAFileStillToCome(const QString& path) {
    const QString target = QFileInfo(path).symLinkTarget();
    if (target.isEmpty())
        return false;
    struct stat entry {};
    if (::lstat(QFile::encodeName(target).constData(), &entry) == 0 || errno != ENOENT)
        return false;
    struct stat folder {};
    return ::stat(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), &folder) == 0 &&
           S_ISDIR(folder.st_mode);
}

}  // namespace

StoredFileEntry::Inspection StoredFileEntry::inspect(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) {
        if (errno == ENOENT)
            return {};
        return notUsable({}, systemText(errno));
    }
    const Identity identity{entry.st_dev, entry.st_ino};
    struct stat target = entry;
    if (S_ISLNK(entry.st_mode)) {
        if (::stat(name.constData(), &target) != 0) {
            const int error = errno;
            if (error == ENOENT && linksToAFileStillToCome(path))
                return {Kind::missing, identity, {}};
            return notUsable(identity, error == ENOENT ? QStringLiteral("a link to nothing")
                                                       : QStringLiteral("a link that cannot be followed: ") +
                                                             systemText(error));
        }
        if (!S_ISREG(target.st_mode))
            return notUsable(identity, QStringLiteral("a link to ") + kindName(target.st_mode));
    } else if (!S_ISREG(entry.st_mode)) {
        return notUsable(identity, kindName(entry.st_mode));
    }
    if (target.st_uid != ::geteuid())
        return notUsable(identity, QStringLiteral("a file of another user"));
    return {Kind::usable, identity, {}};
}

Result<QString> StoredFileEntry::moveAside(const QString& path) {
    const QByteArray from = QFile::encodeName(path);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = path + setAsideMarker + stamp;
    for (int attempt = 1; attempt <= kMaximumSetAsideAttempts; ++attempt) {
        const QString candidate = attempt == 1 ? base : base + u'-' + QString::number(attempt);
        const int error = renameWithoutReplacing(from, QFile::encodeName(candidate));
        if (error == 0)
            return candidate;
        if (error != EEXIST)
            return fail(systemText(error));
    }
    return fail(QStringLiteral("every name for the copy is taken"));
}

QString StoredFileEntry::writeTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    // The target's own folder takes the temporary file, so the rename that replaces it stays atomic.
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty())
        return target;
    // A file still to come: the first write creates it where the link points.
    const QString toCome = info.symLinkTarget();
    return toCome.isEmpty() ? path : toCome;
}

Result<void> StoredFileEntry::replace(const QString& target, const QByteArray& bytes, bool flush) {
    const QByteArray targetName = QFile::encodeName(target);
    QByteArray temporary = targetName + QByteArray(writingMarker.data(), writingMarker.size()) + "XXXXXX";
    // Created readable by its owner only.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return fail(systemText(errno));
    int error = 0;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step =
            ::write(descriptor, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            error = step < 0 ? errno : EIO;
            break;
        }
        written += step;
    }
    if (error == 0 && flush && ::fsync(descriptor) != 0)
        error = errno;
    // A file system may report a full disk only when the file is closed.
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return fail(systemText(error));
    }
    return {};
}

Result<void> StoredFileEntry::removeValue(const QString& path) {
    if (::unlink(QFile::encodeName(writeTarget(path)).constData()) != 0 && errno != ENOENT)
        return fail(systemText(errno));
    return {};
}

bool StoredFileEntry::isLeftoverOf(QStringView fileName, QStringView storedName) {
    // mkostemp's six characters: letters and digits.
    constexpr qsizetype randomLength = 6;
    if (fileName.size() != storedName.size() + writingMarker.size() + randomLength ||
        !fileName.startsWith(storedName) || !fileName.sliced(storedName.size()).startsWith(writingMarker))
        return false;
    const QStringView random = fileName.last(randomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

}  // namespace tavelo
