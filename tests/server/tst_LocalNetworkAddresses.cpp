/*
 * Feeds LocalNetworkAddresses hand-built ifaddrs lists and checks which addresses it picks, in
 * which order, and what it returns when none qualifies. InterfaceList owns the socket addresses
 * and the entries pointing at them, so a list must outlive the call that reads its head.
 */
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <QTest>
#include <deque>

#include "server/LocalNetworkAddresses.h"

using tavelo::LocalNetworkAddresses;

namespace {

// A hand-made interface list, linked in the order entries are added.
class InterfaceList {
public:
    void addIPv4(const char* address, unsigned flags) {
        sockaddr_in& socket = m_ipv4.emplace_back();
        socket.sin_family = AF_INET;
        inet_pton(AF_INET, address, &socket.sin_addr);
        append(reinterpret_cast<sockaddr*>(&socket), flags);
    }
    void addIPv6(const char* address, unsigned flags) {
        sockaddr_in6& socket = m_ipv6.emplace_back();
        socket.sin6_family = AF_INET6;
        inet_pton(AF_INET6, address, &socket.sin6_addr);
        append(reinterpret_cast<sockaddr*>(&socket), flags);
    }
    void addWithoutAddress(unsigned flags) { append(nullptr, flags); }
    const ifaddrs* head() const { return m_entries.empty() ? nullptr : &m_entries.front(); }

private:
    // Links the new entry behind the one before it. With two entries stored, the index size() - 2
    // is 0, the first entry, whose ifa_next now points to the second.
    void append(sockaddr* address, unsigned flags) {
        ifaddrs& entry = m_entries.emplace_back();
        entry.ifa_addr = address;
        entry.ifa_flags = flags;
        if (m_entries.size() > 1)
            m_entries[m_entries.size() - 2].ifa_next = &entry;
    }
    // Deques, because emplace_back leaves references to existing elements valid; in a growing
    // vector the ifa_next and ifa_addr pointers would dangle.
    std::deque<ifaddrs> m_entries;
    std::deque<sockaddr_in> m_ipv4;
    std::deque<sockaddr_in6> m_ipv6;
};

}  // namespace

class tst_LocalNetworkAddresses : public QObject {
    Q_OBJECT

private slots:
    // Entries that are loopback, down, IPv6 or without an address are dropped, so three of the
    // seven remain.
    void takesUpNonLoopbackIPv4InSystemOrder() {
        InterfaceList list;
        list.addIPv4("127.0.0.1", IFF_UP | IFF_LOOPBACK);
        list.addIPv4("192.168.1.20", IFF_UP);
        list.addIPv4("10.1.1.1", 0);  // down
        list.addIPv6("fe80::1", IFF_UP);
        list.addWithoutAddress(IFF_UP);
        list.addIPv4("10.0.0.7", IFF_UP | IFF_RUNNING);
        list.addIPv4("192.168.1.20", IFF_UP);  // kept twice, as the system lists it
        QCOMPARE(LocalNetworkAddresses::localIPv4Addresses(list.head()),
                 (QStringList{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.7"),
                              QStringLiteral("192.168.1.20")}));
    }

    // An IPv6 loopback does not count as an address either, and a null list head gives the same
    // fallback as a list with nothing usable.
    void fallsBackToLoopbackWithoutAnyAddress() {
        InterfaceList onlyLoopback;
        onlyLoopback.addIPv4("127.0.0.1", IFF_UP | IFF_LOOPBACK);
        onlyLoopback.addIPv6("::1", IFF_UP);
        const QStringList loopback{QStringLiteral("127.0.0.1")};
        QCOMPARE(LocalNetworkAddresses::localIPv4Addresses(onlyLoopback.head()), loopback);
        QCOMPARE(LocalNetworkAddresses::localIPv4Addresses(nullptr), loopback);
        QCOMPARE(LocalNetworkAddresses::webSocketURLs(loopback, 8765),
                 QStringList{QStringLiteral("ws://127.0.0.1:8765")});
        // Reads the real interfaces of the machine running the test, so just the fallback's
        // promise of a non-empty list can be checked.
        QVERIFY(!LocalNetworkAddresses::localIPv4Addresses().isEmpty());
    }
};

QTEST_APPLESS_MAIN(tst_LocalNetworkAddresses)
#include "tst_LocalNetworkAddresses.moc"
