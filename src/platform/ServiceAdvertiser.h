#pragma once

#include <QObject>
#include <QString>

#include "platform/ServiceAdvertisement.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// Advertises one service on the local network at a time. Lives on the main thread; its signals are
// delivered there.
class ServiceAdvertiser : public QObject {
    Q_OBJECT

public:
    // Each collision renames the service once more; a responder that keeps claiming every name we pick
    // (a faulty or hostile one) must not keep us probing forever.
    static constexpr int kMaxCollisionRenames = 32;

    using QObject::QObject;

    // Replaces any earlier advertisement with `service`. Fails at once, with a readable reason, when
    // discovery is unavailable on this machine (the mDNS daemon is not running); the caller carries on
    // without being findable. Otherwise the outcome follows as published() or failed().
    virtual Result<void> publish(const ServiceAdvertisement& service) = 0;

    // Withdraws the advertisement; nothing happens when there is none.
    virtual void stop() = 0;

    // The name the service is known by on the network: the requested one or, after collisions, its
    // alternative. Empty while nothing is published.
    virtual QString publishedName() const = 0;

signals:
    // The service is on the network under `name` (again after a rename).
    void published(const QString& name);
    // The advertisement ended without being withdrawn: the daemon went away, or no free name was found.
    void failed(const QString& message);
};

}  // namespace tavelo
