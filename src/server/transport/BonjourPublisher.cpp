/*
 * Publishes one service record for a listening port through the advertiser and logs the outcome.
 * The record is built anew at each publication, so the computer's name is read then; a failure is
 * logged and not passed to the caller.
 */
#include "server/transport/BonjourPublisher.h"

namespace tavelo {

BonjourPublisher::BonjourPublisher(ServiceAdvertiser& advertiser, std::function<QString()> computerName,
                                   QString serverID, Log log)
    : m_advertiser(advertiser)
    , m_computerName(std::move(computerName))
    , m_serverID(std::move(serverID))
    , m_log(std::move(log)) {}

void BonjourPublisher::publish(quint16 port) {
    // Withdrawn before the name is asked and the new record made, so when publishing fails the
    // earlier port is no longer advertised either.
    m_advertiser.stop();
    const ServiceAdvertisement service = ServiceAdvertisement::forServer(m_serverID, m_computerName(), port);
    if (Result<void> published = m_advertiser.publish(service); !published) {
        // Phones can still connect by address or QR code; only discovery is missing.
        m_log(QStringLiteral("bonjour_unavailable error=") + published.error());
        return;
    }
    m_log(QStringLiteral("bonjour_published name=") + service.name + QStringLiteral(" type=") + service.type +
          QStringLiteral(" port=") + QString::number(port) + QStringLiteral(" server=") + m_serverID);
}

void BonjourPublisher::stop() {
    m_advertiser.stop();
}

}  // namespace tavelo
