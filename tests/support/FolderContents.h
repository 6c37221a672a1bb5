#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

// Every entry under a folder, hidden ones included, with what it holds: a file's bytes and permission
// bits, a link's target, a folder's permission bits. Two readings compare equal only when nothing under
// the folder was created, removed or rewritten with other bytes.
inline QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        const QByteArray mode = QByteArray::number(int(entry.permissions()), 16);
        if (entry.isSymLink()) {
            contents[name] = "link " + QFile::encodeName(entry.symLinkTarget());
        } else if (entry.isDir()) {
            contents[name] = "folder " + mode;
        } else {
            QFile file(entry.filePath());
            contents[name] = "file " + mode + ' ' + (file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
        }
    }
    return contents;
}
