#pragma once

#include <QStringList>

struct ifaddrs;

namespace tavelo {

// The addresses a phone on the local network can reach this computer at, and the ws:// URLs built
// from them.
class LocalIPv4Addresses {
public:
    // The IPv4 addresses of the interfaces that are up and not loopback, in the system's order, neither
    // sorted nor de-duplicated; the one address "127.0.0.1" when there is none or the list cannot be read.
    static QStringList current();
    // The same for a given interface list (null counts as an empty list).
    static QStringList fromInterfaceList(const ifaddrs* list);
    // "ws://<address>:<port>" for each address, in order.
    static QStringList webSocketURLs(const QStringList& addresses, quint16 port);
    // The list as the "listener ready" log line writes it: ["ws://a:1", "ws://b:1"].
    static QString logText(const QStringList& urls);
};

}  // namespace tavelo
