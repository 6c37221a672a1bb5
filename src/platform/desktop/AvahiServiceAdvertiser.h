#pragma once

#include <memory>

#include "platform/ServiceAdvertiser.h"

namespace tavelo {

// The advertiser over the Avahi daemon (avahi-client on the system bus). Avahi runs its own thread; its
// callbacks update the registration under that thread's lock and hand outcomes to this object's thread.
// Collisions are resolved by renaming (ServiceAdvertisement::alternativeName) and registering again.
class AvahiServiceAdvertiser final : public ServiceAdvertiser {
    Q_OBJECT

public:
    explicit AvahiServiceAdvertiser(QObject* parent = nullptr);
    ~AvahiServiceAdvertiser() override;

    Result<void> publish(const ServiceAdvertisement& service) override;
    void stop() override;
    QString publishedName() const override { return m_publishedName; }

    struct Registration;

private:
    void deliverPublished(quint64 generation, const QString& name);
    void deliverFailure(quint64 generation, const QString& message);

    std::unique_ptr<Registration> m_registration;
    QString m_publishedName;
};

}  // namespace tavelo
