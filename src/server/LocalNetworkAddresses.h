#pragma once

#include <QStringList>

struct ifaddrs;

namespace tavelo {

// The addresses a phone on the local network can reach this computer at.
class LocalNetworkAddresses {
public:
    // The IPv4 addresses of the interfaces that are up and not loopback, in the system's order; the one
    // address "127.0.0.1" when there is none or the list cannot be read.
    static QStringList localIPv4Addresses();
    // The same for a given interface list (null is an empty list).
    static QStringList localIPv4Addresses(const ifaddrs* list);
    // "ws://<address>:<port>" for each address, in order.
    static QStringList webSocketURLs(const QStringList& addresses, quint16 port);
};

}  // namespace tavelo
