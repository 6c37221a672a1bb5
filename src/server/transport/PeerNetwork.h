#pragma once

#include <QString>

namespace tavelo {

// The network a peer address is counted under where limits count hosts. An IPv4 address is one host. A
// host with IPv6 can use any address of its /64 prefix as it likes (a phone's privacy addresses, or a
// stranger's thousands), so every address of a /64 counts as one.
struct PeerNetwork {
    // `host` as the transport names a peer: "192.168.1.20", "fd7a:5e:1::9", "fe80::1%wlan0". An IPv6
    // address gives its prefix ("fd7a:5e:1:0::/64"); anything else, text that is no IPv6 address included,
    // is its own network.
    static QString of(const QString& host);
};

}  // namespace tavelo
