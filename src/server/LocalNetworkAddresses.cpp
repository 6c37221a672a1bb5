/*
 * Reads the system's interface list, keeps the usable IPv4 addresses as text and builds WebSocket
 * URLs from them. One overload obtains and frees the list, while the other only filters what it is
 * given, so it can run on a list built by hand.
 */
#include "server/LocalNetworkAddresses.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>

namespace tavelo {

QStringList LocalNetworkAddresses::localIPv4Addresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {QStringLiteral("127.0.0.1")};
    QStringList addresses = localIPv4Addresses(list);
    freeifaddrs(list);
    return addresses;
}

QStringList LocalNetworkAddresses::localIPv4Addresses(const ifaddrs* list) {
    QStringList addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface can have no address at all, so null is checked before the family is read.
        // Passing only AF_INET also makes the sockaddr_in size below correct.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char host[NI_MAXHOST] = {};
        // The numeric flag gives dotted digits without a name lookup, which could wait on the
        // network.
        if (getnameinfo(entry->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0,
                        NI_NUMERICHOST) == 0) {
            addresses.append(QString::fromLatin1(host));
        }
    }
    if (addresses.isEmpty())
        addresses.append(QStringLiteral("127.0.0.1"));
    return addresses;
}

QStringList LocalNetworkAddresses::webSocketURLs(const QStringList& addresses, quint16 port) {
    QStringList urls;
    for (const QString& address : addresses) {
        urls.append(QStringLiteral("ws://") + address + QLatin1Char(':') + QString::number(port));
    }
    return urls;
}

}  // namespace tavelo
