/*
 * Moves the calling process into namespaces of its own and prepares their loopback link. Entry
 * comes first: the later steps run as root inside the new network namespace, where the ip child
 * process inherits it. Failures travel up as texts, so an empty string lets the next step run.
 */
#include "support/NetworkNamespace.h"

#include <sched.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace tavelo::test {

namespace {

bool writeProcFile(const char* path, const QByteArray& content) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Reads the ids before unsharing, because in a new user namespace they show as the overflow id
// until mapped. One unshare call carries all flags: the kernel creates the user namespace first,
// and it then owns the others. For uid 1000 the map reads "0 1000 1": root inside is 1000 outside,
// for one id.
QString enterUserNamespace(int flags) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (unshare(CLONE_NEWUSER | flags) != 0)
        return QString::fromLocal8Bit(strerror(errno));
    // The kernel refuses gid_map from an unprivileged process until setgroups is denied, so this
    // order matters.
    if (!writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
        !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
        return QStringLiteral("the user namespace's ids could not be mapped");
    return {};
}

}  // namespace

QString enterPrivateNamespaces(int flags) {
    if (unshare(flags) == 0)
        return {};
    // Taken before the second attempt, which can overwrite errno.
    const QString direct = QString::fromLocal8Bit(strerror(errno));
    if (const QString failure = enterUserNamespace(flags); !failure.isEmpty()) {
        return QStringLiteral("private namespaces are not permitted here (%1), nor user namespaces (%2)")
            .arg(direct, failure);
    }
    return {};
}

QString runIpTool(const QStringList& arguments) {
    // Given explicit folders, the search ignores PATH.
    const QString ip = QStandardPaths::findExecutable(
        QStringLiteral("ip"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
    if (ip.isEmpty())
        return QStringLiteral("the ip tool is missing");
    QProcess process;
    process.start(ip, arguments);
    if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return {};
    return QStringLiteral("ip ") + arguments.join(u' ') + QStringLiteral(" failed: ") +
           QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
}

QString setUpLoopbackWithIPv6Prefix(const QString& prefix) {
    // The link goes up first, since an IPv6 route cannot be added on a link that is down.
    for (const QStringList& step :
         {QStringList{QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                      QStringLiteral("up")},
          QStringList{QStringLiteral("-6"), QStringLiteral("route"), QStringLiteral("add"),
                      QStringLiteral("local"), prefix, QStringLiteral("dev"), QStringLiteral("lo")}}) {
        if (const QString failure = runIpTool(step); !failure.isEmpty())
            return failure;
    }
    // IPv6 binds only addresses given to a link unless told otherwise; this namespace's setting alone.
    if (!writeProcFile("/proc/sys/net/ipv6/ip_nonlocal_bind", "1"))
        return QStringLiteral("IPv6 binds to the routed prefix could not be allowed");
    return {};
}

}  // namespace tavelo::test
