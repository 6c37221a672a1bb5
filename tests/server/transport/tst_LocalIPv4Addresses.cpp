/*
 * Checks which addresses the server offers to clients and how they are turned into URLs and log
 * text. InterfaceList builds a linked list of the kind getifaddrs returns, so the selection can be
 * tested with fixed interfaces. Only the last test asks the real machine, and it therefore checks
 * a rule and not exact addresses.
 */
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <QTest>
#include <vector>

#include "server/transport/LocalIPv4Addresses.h"

using namespace tavelo;

namespace {

struct InterfaceEntry {
    const char* name;
    const char* address;  // IPv4 text, "v6" for an IPv6 entry, nullptr for none
    unsigned flags;
};

// A hand-made interface list, as getifaddrs would give it.
class InterfaceList {
public:
    // The three vectors get their full size at once because the entries point to each other and
    // into the address vectors; growing them later would move the elements and break those links.
    // Their elements start zeroed, so a pointer not set below is null.
    explicit InterfaceList(const std::vector<InterfaceEntry>& rows)
        : m_entries(rows.size()), m_v4(rows.size()), m_v6(rows.size()) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ifaddrs& entry = m_entries[i];
            // ifaddrs declares the name as a plain char*, hence the cast. The text belongs to the
            // row and must not be written to.
            entry.ifa_name = const_cast<char*>(rows[i].name);
            entry.ifa_flags = rows[i].flags;
            entry.ifa_next = i + 1 < rows.size() ? &m_entries[i + 1] : nullptr;
            // ifa_addr stays null, as getifaddrs may leave it for an interface without an address.
            if (!rows[i].address)
                continue;
            if (QByteArrayView(rows[i].address) == "v6") {
                m_v6[i].sin6_family = AF_INET6;
                m_v6[i].sin6_addr = in6addr_loopback;
                entry.ifa_addr = reinterpret_cast<sockaddr*>(&m_v6[i]);
            } else {
                m_v4[i].sin_family = AF_INET;
                inet_pton(AF_INET, rows[i].address, &m_v4[i].sin_addr);
                entry.ifa_addr = reinterpret_cast<sockaddr*>(&m_v4[i]);
            }
        }
    }
    // Null for an empty list. The pointer is borrowed and lasts as long as this object.
    const ifaddrs* head() const { return m_entries.empty() ? nullptr : &m_entries.front(); }

private:
    // The links lead into this object's own vectors, so the entries of a copy would still point
    // into the original.
    std::vector<ifaddrs> m_entries;
    std::vector<sockaddr_in> m_v4;
    std::vector<sockaddr_in6> m_v6;
};

}  // namespace

class tst_LocalIPv4Addresses : public QObject {
    Q_OBJECT

private slots:
    void picksUpNonLoopbackIPv4InSystemOrder() {
        // Three of the seven rows remain: lo drops out as loopback, the second wlan0 row as IPv6,
        // eth1 because it is not up, and tun0 because it has no address.
        const InterfaceList list({
            {"lo", "127.0.0.1", IFF_UP | IFF_LOOPBACK},
            {"wlan0", "192.168.1.20", IFF_UP},
            {"wlan0", "v6", IFF_UP},
            {"eth1", "10.0.0.9", 0},  // down
            {"tun0", nullptr, IFF_UP},
            {"eth0", "10.0.0.5", IFF_UP},
            {"eth0", "10.0.0.5", IFF_UP},  // listed twice by the system: kept twice
        });
        QCOMPARE(LocalIPv4Addresses::fromInterfaceList(list.head()),
                 (QStringList{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5"),
                              QStringLiteral("10.0.0.5")}));
    }

    void withoutAnyAddressItIsLoopback() {
        const InterfaceList onlyLoopback({{"lo", "127.0.0.1", IFF_UP | IFF_LOOPBACK}});
        QCOMPARE(LocalIPv4Addresses::fromInterfaceList(onlyLoopback.head()),
                 QStringList{QStringLiteral("127.0.0.1")});
        // A null head is an empty list and gives the same loopback fallback as a list with nothing
        // usable in it.
        QCOMPARE(LocalIPv4Addresses::fromInterfaceList(nullptr), QStringList{QStringLiteral("127.0.0.1")});
        QCOMPARE(LocalIPv4Addresses::webSocketURLs({QStringLiteral("127.0.0.1")}, 8765),
                 QStringList{QStringLiteral("ws://127.0.0.1:8765")});
    }

    void logText() {
        QCOMPARE(LocalIPv4Addresses::logText(LocalIPv4Addresses::webSocketURLs(
                     {QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")}, 49152)),
                 QStringLiteral("[\"ws://192.168.1.20:49152\", \"ws://10.0.0.5:49152\"]"));
        QCOMPARE(LocalIPv4Addresses::logText({}), QStringLiteral("[]"));
    }

    void currentListsThisMachine() {
        const QStringList addresses = LocalIPv4Addresses::current();
        QVERIFY(!addresses.isEmpty());
        // A 127.x address may appear only by itself, as the fallback of a machine without any
        // other, so this holds with or without a network.
        for (const QString& address : addresses)
            QVERIFY(!address.startsWith(QLatin1String("127.")) || addresses.size() == 1);
    }
};

QTEST_GUILESS_MAIN(tst_LocalIPv4Addresses)
#include "tst_LocalIPv4Addresses.moc"
