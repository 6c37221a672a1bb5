/*
 * Decides whether this process is the first instance, by a session-bus name and then a lock on a
 * file in the settings folder. Either one held elsewhere means another instance is running; any
 * other error adds a note and lets the start go on. Without a bus the lock alone decides. The
 * first instance also serves Activate on the bus and turns it into `showRequested`, while a later
 * start sends that call with `askRunningHelperToShow`.
 */
#include "platform/SingleInstanceGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace tavelo {

namespace {

const QString kActivateMember = QStringLiteral("Activate");

// org.freedesktop.Application's Activate, the call desktops and later starts use to bring an
// application forward. Other members of that interface are not served.
class ActivationObject final : public QDBusVirtualObject {
public:
    explicit ActivationObject(std::function<void()> onActivate, QObject* parent)
        : QDBusVirtualObject(parent), m_onActivate(std::move(onActivate)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral(
                   "<interface name=\"%1\"><method name=\"Activate\">"
                   "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>"
                   "</method></interface>")
            .arg(SingleInstanceGuard::activationInterface);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves the message to QtDBus, which answers the caller with an error.
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.interface() != SingleInstanceGuard::activationInterface ||
            message.member() != kActivateMember || message.signature() != QLatin1String("a{sv}"))
            return false;
        m_onActivate();
        // The connection arrives const and `send` is not, so a copy is used; copies share the same
        // underlying connection.
        QDBusConnection(connection).send(message.createReply());
        return true;
    }

private:
    std::function<void()> m_onActivate;
};

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

QString SingleInstanceGuard::standardSettingsFolder() {
    return QFileInfo(UserDefaults::standardDirectory()).path();
}

SingleInstanceGuard::SingleInstanceGuard(QString settingsFolder, QDBusConnection bus, QObject* parent)
    : QObject(parent), m_settingsFolder(std::move(settingsFolder)), m_bus(std::move(bus)) {}

SingleInstanceGuard::~SingleInstanceGuard() {
    release();
}

SingleInstanceGuard::Claim SingleInstanceGuard::claim() {
    // A second claim needs a `release` in between, or the descriptor and the name already held
    // would be lost track of.
    Q_ASSERT(m_lockFd < 0 && !m_ownsName);
    // The name first: a second start in the same session then finds the first without creating anything.
    if (Claim claimed = claimBusName(); claimed != Claim::first)
        return claimed;
    // The lock also finds an instance in another session that uses the same folder, which the bus
    // name cannot show. The name just taken is given back then, so this process does not answer
    // for an instance it is not.
    if (Claim claimed = claimLock(); claimed != Claim::first) {
        release();
        return claimed;
    }
    return Claim::first;
}

SingleInstanceGuard::Claim SingleInstanceGuard::claimBusName() {
    if (!m_bus.isConnected())
        return Claim::first;
    // The object answers as soon as the name is ours, so a start racing this one is not left unanswered.
    auto* activation = new ActivationObject(
        [this] {
            // Queued, so the Activate call is answered before any window work starts, and a
            // request that comes during startup waits for the event loop. A request still waiting
            // when the guard is destroyed is dropped.
            QMetaObject::invokeMethod(
                this, [this] { emit showRequested(); }, Qt::QueuedConnection);
        },
        this);
    // The guard is the object's parent, so the captured `this` stays valid; `release` unregisters
    // the object but does not delete it.
    m_registeredObject = m_bus.registerVirtualObject(QString(NotificationCenter::objectPath), activation,
                                                     QDBusConnection::SingleNode);
    // Without queueing the bus answers at once when the name is taken, instead of handing it over
    // later when the owner quits.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(QString(busName), QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        m_notes << QStringLiteral("Cannot take the session-bus name %1: %2")
                       .arg(busName, reply.error().message());
    } else if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // `m_ownsName` is still false here, so this takes back the registered object and leaves
        // the other instance's name alone.
        release();
        return Claim::alreadyRunning;
    } else {
        m_ownsName = true;
    }
    if (!m_registeredObject)
        m_notes << QStringLiteral("Cannot serve %1 on the session bus: later starts cannot show this window")
                       .arg(NotificationCenter::objectPath);
    return Claim::first;
}

SingleInstanceGuard::Claim SingleInstanceGuard::claimLock() {
    const QString lockPath = m_settingsFolder + QLatin1Char('/') + lockFileName;
    int fd = -1;
    // Read access is enough for `flock`. Close-on-exec matters because the lock belongs to the
    // open file: a program started from here would inherit it and keep the folder locked after
    // this process ended.
    if (QDir().mkpath(m_settingsFolder))
        fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_notes << QStringLiteral("Cannot lock the settings folder (%1): %2").arg(lockPath, errorText(errno));
        return Claim::first;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as `close` may overwrite `errno`.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Claim::alreadyRunning;
        m_notes << QStringLiteral("Cannot lock the settings folder (%1): %2").arg(lockPath, errorText(error));
        return Claim::first;
    }
    // The open descriptor is the lock. The kernel drops it when the process ends, even in a crash,
    // so a file left behind blocks nobody.
    m_lockFd = fd;
    return Claim::first;
}

bool SingleInstanceGuard::askRunningHelperToShow() {
    if (!m_bus.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString(busName), QString(NotificationCenter::objectPath),
                                       QString(activationInterface), kActivateMember);
    // Otherwise the bus could start a new instance to answer the call when none is running.
    call.setAutoStartService(false);
    call << QVariantMap();
    // True means the running instance took the request, not that its window is already visible; an
    // error or a timeout gives false.
    return m_bus.call(call, QDBus::Block, activationTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// Gives back whatever part of a claim is held and resets its mark, so it serves half-finished
// claims and the destructor alike and may run twice.
void SingleInstanceGuard::release() {
    if (m_ownsName && m_bus.isConnected())
        m_bus.interface()->unregisterService(QString(busName));
    m_ownsName = false;
    if (m_registeredObject)
        m_bus.unregisterObject(QString(NotificationCenter::objectPath));
    m_registeredObject = false;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

}  // namespace tavelo
