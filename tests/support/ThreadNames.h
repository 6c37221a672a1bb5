#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tavelo::test {

// Linux keeps the first 15 bytes of a thread's name.
inline constexpr qsizetype linuxThreadNameLength = 15;

// The names of this process's threads as the system lists them.
inline QStringList threadNames() {
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

}  // namespace tavelo::test
