/*
 * Asks RealtimeKit over the system bus to make one thread realtime, in an order that matters: read
 * the two limits it publishes, lower the process's own realtime CPU limit to fit, then send the
 * request. `request` stops with false at the first step that fails, and each bus call waits for
 * its reply for at most `kTimeoutMs`.
 */
#include "platform/RealtimeKitThreadPriority.h"

#include <sys/resource.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <algorithm>
#include <optional>

namespace tavelo::RealtimeKitThreadPriority {

namespace {

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
const QString kInterface = QStringLiteral("org.freedesktop.RealtimeKit1");
constexpr int kTimeoutMs = 1000;
// The most realtime CPU time the process may take without sleeping, in microseconds.
constexpr qint64 kRealtimeBudgetMicroseconds = 200'000;

std::optional<QVariant> property(const QDBusConnection& bus, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << name;
    const QDBusMessage reply = bus.call(get, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // Properties.Get wraps its result in a D-Bus variant, so the value is unpacked twice.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

}  // namespace

bool request(long threadId) {
    if (threadId <= 0)
        return false;
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    const std::optional<QVariant> maximumPriority = property(bus, QStringLiteral("MaxRealtimePriority"));
    const std::optional<QVariant> maximumTime = property(bus, QStringLiteral("RTTimeUSecMax"));
    // A value that does not convert to a number reads as 0 and is turned down here too.
    if (!maximumPriority || !maximumTime || maximumPriority->toInt() < 1 || maximumTime->toLongLong() < 1)
        return false;

    // Only realtime threads are held to this limit, so it changes nothing when the request is refused.
    const rlim_t budget = rlim_t(std::min(kRealtimeBudgetMicroseconds, maximumTime->toLongLong()));
    // Soft and hard limit are the same: with a published maximum of 150000 both become 150000,
    // with 500000 both become 200000. An unprivileged process cannot raise a hard limit again.
    const rlimit limit{budget, budget};
    if (::setrlimit(RLIMIT_RTTIME, &limit) != 0)
        return false;

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("MakeThreadRealtime"));
    // The casts fix the argument types on the bus, a 64-bit thread id and a 32-bit priority.
    call << quint64(threadId) << quint32(1);
    return bus.call(call, QDBus::Block, kTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace tavelo::RealtimeKitThreadPriority
