#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include "platform/UserDefaults.h"

namespace tavelo::test {

// Makes a stored key one that no write can replace, even for root, while it still reads as stored: its
// file moves to `elsewhere` under a name of 250 bytes and the key becomes a link to it. An atomic write
// puts its temporary file beside the target under a longer name, which no file system takes. The key
// must hold a value. `restore` puts the file back.
class UnwritableSetting {
public:
    UnwritableSetting(const UserDefaults& defaults, const QString& key, const QString& elsewhere)
        : m_entry(defaults.filePath(key)), m_target(elsewhere + u'/' + QString(250, u'u')) {
        m_ready =
            QDir().mkpath(elsewhere) && QFile::rename(m_entry, m_target) && QFile::link(m_target, m_entry);
    }
    bool isReady() const { return m_ready; }
    bool restore() const { return QFile::remove(m_entry) && QFile::rename(m_target, m_entry); }

private:
    QString m_entry;
    QString m_target;
    bool m_ready = false;
};

}  // namespace tavelo::test
