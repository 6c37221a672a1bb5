#include "profiles/TaveloKeypadConfigurationJSONDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

namespace {

QString corruptFileMessage(const QString& path) {
    return QStringLiteral(
               "The file \u201C%1\u201D couldn\u2019t be opened because it isn\u2019t in the correct format.")
        .arg(QFileInfo(path).fileName());
}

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

}  // namespace

Result<TaveloKeypadConfigurationJSONDocument> TaveloKeypadConfigurationJSONDocument::read(
    const QString& path, const Clock& clock) {
    // Non-blocking, so opening a pipe cannot hang; the type is checked on the opened file, not the name.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return fail(QStringLiteral("The file \u201C%1\u201D couldn\u2019t be opened: %2")
                        .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(errno))));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return fail(corruptFileMessage(path));
    if (status.st_size > maximumFileByteCount)
        return fail(QStringLiteral("The file \u201C%1\u201D is too large to be a keypad configuration.")
                        .arg(QFileInfo(path).fileName()));

    // Read no more than the limit allows, even if the file grows while it is read.
    QByteArray data;
    data.resize(qsizetype(status.st_size) + 1);
    qsizetype filled = 0;
    while (filled < data.size()) {
        const ssize_t count = ::read(file.get(), data.data() + filled, size_t(data.size() - filled));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return fail(corruptFileMessage(path));
        }
        if (count == 0)
            break;
        filled += count;
        if (filled > maximumFileByteCount)
            return fail(QStringLiteral("The file \u201C%1\u201D is too large to be a keypad configuration.")
                            .arg(QFileInfo(path).fileName()));
        if (filled == data.size())
            data.resize(std::min<qsizetype>(data.size() * 2, maximumFileByteCount + 1));
    }
    data.truncate(filled);
    return fromData(data, clock);
}

Result<TaveloKeypadConfigurationJSONDocument> TaveloKeypadConfigurationJSONDocument::fromData(
    QByteArrayView data, const Clock& clock) {
    Result<QJsonValue> parsed = json::parseJson(data);
    if (!parsed)
        return fail(parsed.error());
    Result<TaveloKeypadConfigurationExport> content = TaveloKeypadConfigurationExport::read(*parsed, clock);
    if (!content)
        return fail(content.error());
    return TaveloKeypadConfigurationJSONDocument(std::move(*content));
}

Result<QByteArray> TaveloKeypadConfigurationJSONDocument::fileData() const {
    Result<QJsonValue> encoded = m_export.toJson();
    if (!encoded)
        return fail(encoded.error());
    // QJsonObject keeps its keys sorted and Qt never escapes "/".
    return QJsonDocument(encoded->toObject()).toJson(QJsonDocument::Indented);
}

Result<void> TaveloKeypadConfigurationJSONDocument::write(const QString& path) const {
    Result<QByteArray> data = fileData();
    if (!data)
        return fail(data.error());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(*data) != data->size())
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    return {};
}

}  // namespace tavelo
