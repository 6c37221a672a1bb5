#include "output/kernel/InputNodeSearch.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace tavelo {

OpenedInputNode openInputNode(const QString& pattern, const QString& name,
                              const std::function<QString(int fd)>& nameOf, int timeoutMs) {
    const QDir folder(QStringLiteral("/dev/input"));
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        for (const QString& entry : folder.entryList({pattern}, QDir::System)) {
            const QString path = folder.filePath(entry);
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (nameOf(fd) == name)
                return {fd, path};
            ::close(fd);
        }
        if (elapsed.hasExpired(timeoutMs))
            return {};
        QThread::msleep(10);
    }
}

}  // namespace tavelo
