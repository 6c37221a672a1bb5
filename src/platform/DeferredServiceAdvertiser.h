#pragma once

#include "platform/MadeOnFirstUse.h"
#include "platform/ServiceAdvertiser.h"

namespace tavelo {

// An advertiser made from the desktop services at the first publish, whose outcomes it passes on. Where
// the services cannot be had, publishing fails at once with the reason, as without an mDNS daemon.
class DeferredServiceAdvertiser final : public ServiceAdvertiser {
    Q_OBJECT
public:
    explicit DeferredServiceAdvertiser(DesktopServicesSource source, QObject* parent = nullptr);
    ~DeferredServiceAdvertiser() override;

    Result<void> publish(const ServiceAdvertisement& service) override;
    void stop() override;
    QString publishedName() const override;

private:
    MadeOnFirstUse<ServiceAdvertiser> m_advertiser;
};

}  // namespace tavelo
