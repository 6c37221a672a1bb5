/*
 * Simulates publishing a service under a name that may be taken. publish drops the former
 * advertisement, then announce finds a free name, records it at once and queues the signal for the
 * event loop. Each queued outcome of announce carries the m_generation it belongs to; stop and
 * simulateCollision raise that number, so an outcome still waiting from before is discarded when
 * its turn comes.
 */
#include "platform/FakeServiceAdvertiser.h"

namespace tavelo {

Result<void> FakeServiceAdvertiser::publish(const ServiceAdvertisement& service) {
    ++m_publishRequests;
    // Comes before the daemon check, so a failed publish also leaves nothing advertised.
    stop();
    if (!m_daemonRunning) {
        return fail(QStringLiteral("Service discovery is not available: Daemon not running"));
    }
    announce(service, 0);
    return {};
}

void FakeServiceAdvertiser::stop() {
    ++m_generation;
    m_advertised.reset();
}

void FakeServiceAdvertiser::simulateCollision() {
    if (!m_advertised) {
        return;
    }
    ServiceAdvertisement service = *m_advertised;
    m_namesElsewhere.insert(service.name);
    ++m_generation;
    m_advertised.reset();
    // Passing m_renames on makes the limit cover all renames since publish, not those of one
    // collision.
    announce(service, m_renames);
}

void FakeServiceAdvertiser::simulateDaemonFailure() {
    stop();
    m_daemonRunning = false;
    QMetaObject::invokeMethod(
        this, [this] { emit failed(QStringLiteral("Daemon connection failed")); }, Qt::QueuedConnection);
}

void FakeServiceAdvertiser::announce(ServiceAdvertisement service, int renames) {
    while (m_namesElsewhere.contains(service.name)) {
        // Counted before comparing: with a limit of 2, the requested name and two alternatives
        // must all be taken before it gives up.
        if (++renames > kMaxCollisionRenames) {
            const quint64 generation = ++m_generation;
            QMetaObject::invokeMethod(
                this,
                [this, generation] {
                    if (generation == m_generation) {
                        emit failed(QStringLiteral("No free service name after %1 collisions")
                                        .arg(kMaxCollisionRenames));
                    }
                },
                Qt::QueuedConnection);
            return;
        }
        service.name = ServiceAdvertisement::alternativeName(service.name);
    }
    m_renames = renames;
    m_advertised = service;
    const quint64 generation = m_generation;
    const QString name = service.name;
    QMetaObject::invokeMethod(
        this,
        [this, generation, name] {
            if (generation == m_generation) {
                emit published(name);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace tavelo
