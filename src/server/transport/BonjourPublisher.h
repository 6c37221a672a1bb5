#pragma once

#include <QString>
#include <functional>

#include "platform/ServiceAdvertiser.h"

namespace tavelo {

// Makes the listening helper findable: one DNS-SD service "_tavelo._tcp." in "local.", named after the
// computer, with the TXT keys "id" (the server identity) and "name" (the service name). Main thread.
class BonjourPublisher {
public:
    using Log = std::function<void(const QString& event)>;

    // `advertiser` must outlive the publisher. `computerName` is asked at each publication (the user
    // may rename the computer while the helper runs).
    BonjourPublisher(ServiceAdvertiser& advertiser, std::function<QString()> computerName, QString serverID,
                     Log log);

    // Replaces any earlier publication with one for `port`.
    void publish(quint16 port);
    void stop();

private:
    ServiceAdvertiser& m_advertiser;
    std::function<QString()> m_computerName;
    QString m_serverID;
    Log m_log;
};

}  // namespace tavelo
