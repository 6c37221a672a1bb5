#pragma once

#include <QSet>
#include <optional>

#include "platform/ServiceAdvertiser.h"

namespace tavelo {

// An advertiser for tests with a simulated network: names other hosts already use, a daemon that may be
// missing, and collisions on demand. Outcomes are delivered from the event loop, like the real one.
class FakeServiceAdvertiser final : public ServiceAdvertiser {
    Q_OBJECT

public:
    using ServiceAdvertiser::ServiceAdvertiser;

    void setDaemonRunning(bool running) { m_daemonRunning = running; }
    // Another host advertises this name of the same type.
    void claimNameElsewhere(const QString& name) { m_namesElsewhere.insert(name); }
    // Another host starts using the published name now, as happens when two networks merge.
    void simulateCollision();
    // The daemon stops while the service is advertised.
    void simulateDaemonFailure();

    // What is on the network now (with the published name), and how often publish() was asked.
    const std::optional<ServiceAdvertisement>& advertised() const { return m_advertised; }
    int publishRequests() const { return m_publishRequests; }

    Result<void> publish(const ServiceAdvertisement& service) override;
    void stop() override;
    QString publishedName() const override { return m_advertised ? m_advertised->name : QString(); }

private:
    void announce(ServiceAdvertisement service, int renames);

    bool m_daemonRunning = true;
    QSet<QString> m_namesElsewhere;
    std::optional<ServiceAdvertisement> m_advertised;
    int m_publishRequests = 0;
    // Outcomes of an older request are dropped when a newer one was made meanwhile.
    quint64 m_generation = 0;
    int m_renames = 0;
};

}  // namespace tavelo
