#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace tavelo::test {

// Runs a shell script with a small file system of its own: a 2 MB tmpfs mounted on an empty folder, in a user
// and mount namespace of the test's own, so nothing outside the script sees it and no privilege is needed.
// The script gets the mount point as $1 and `arguments` after it; it starts with the mount, then prints
// "mounted". The script's output lines (from "mounted" on), or none with `skipReason` set when this machine
// gives no such namespace. Ended after a minute.
inline std::optional<QStringList> runOnSmallFileSystem(const QString& script, const QStringList& arguments,
                                                       QString* skipReason) {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        *skipReason = QStringLiteral(
            "unshare (util-linux) is not installed: no mount namespace for a small file "
            "system");
        return std::nullopt;
    }
    QTemporaryDir mountPoint;
    const QString mounted = QStringLiteral("set -e\nmount -t tmpfs -o size=2m tmpfs \"$1\"\necho mounted\n");
    QProcess process;
    process.start(unshare, QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                       QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                                       mounted + script, QStringLiteral("sh"), mountPoint.path()} +
                               arguments);
    // A script that does not end is a failure: what it printed so far, which lacks what it did not reach.
    (void)process.waitForFinished(60'000);
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (!lines.startsWith(QStringLiteral("mounted"))) {
        *skipReason = QStringLiteral("no user and mount namespace here for a small file system: ") +
                      QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return lines;
}

}  // namespace tavelo::test
