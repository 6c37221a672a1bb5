/*
 * Finds an input device by polling: each pass lists the folder afresh, opens the matching nodes
 * and compares the name the kernel reports, so a node that appears late is found by a later pass.
 */
#include "output/kernel/InputNodeSearch.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <array>

namespace tavelo {

namespace {

QString nodeName(int fd, unsigned long nameRequest) {
    // One byte longer than the request can fill, so the text stays terminated even when a name
    // takes up all 255.
    std::array<char, nameCapacity + 1> text{};
    if (::ioctl(fd, nameRequest, text.data()) < 0)
        return {};
    return QString::fromUtf8(text.data());
}

}  // namespace

OpenedInputNode openInputNode(const QString& pattern, const QString& name, unsigned long nameRequest,
                              int timeoutMs) {
    const QDir folder(QStringLiteral("/dev/input"));
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        for (const QString& entry : folder.entryList({pattern}, QDir::System)) {
            const QString path = folder.filePath(entry);
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (nodeName(fd, nameRequest) == name)
                return {fd, path};
            ::close(fd);
        }
        // Tested after a full pass, so a timeout of 0 still searches once.
        if (elapsed.hasExpired(timeoutMs))
            return {};
        QThread::msleep(10);
    }
}

}  // namespace tavelo
