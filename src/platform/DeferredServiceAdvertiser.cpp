/*
 * Stands in front of an advertiser made from the desktop services and re-emits that one's signals
 * as its own. Only publish can cause it to be made; stop and publishedName use one that exists
 * already, and otherwise do nothing or return an empty name.
 */
#include "platform/DeferredServiceAdvertiser.h"

#include <utility>

namespace tavelo {

DeferredServiceAdvertiser::DeferredServiceAdvertiser(DesktopServicesSource source, QObject* parent)
    : ServiceAdvertiser(parent), m_advertiser(std::move(source), [this](DesktopServices& services) {
        std::unique_ptr<ServiceAdvertiser> made = services.makeServiceAdvertiser();
        // Connected before the advertiser is handed over, so the relay is in place for the outcome
        // of the first publish.
        connect(made.get(), &ServiceAdvertiser::published, this, &ServiceAdvertiser::published);
        connect(made.get(), &ServiceAdvertiser::failed, this, &ServiceAdvertiser::failed);
        return made;
    }) {}

DeferredServiceAdvertiser::~DeferredServiceAdvertiser() = default;

Result<void> DeferredServiceAdvertiser::publish(const ServiceAdvertisement& service) {
    Result<ServiceAdvertiser*> advertiser = m_advertiser.get();
    return advertiser ? (*advertiser)->publish(service) : fail(advertiser.error());
}

void DeferredServiceAdvertiser::stop() {
    if (ServiceAdvertiser* advertiser = m_advertiser.madeAlready())
        advertiser->stop();
}

QString DeferredServiceAdvertiser::publishedName() const {
    const ServiceAdvertiser* advertiser = m_advertiser.madeAlready();
    return advertiser ? advertiser->publishedName() : QString();
}

}  // namespace tavelo
