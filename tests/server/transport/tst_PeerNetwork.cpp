/*
 * Checks how PeerNetwork::of reduces an address text to the network it counts under. IPv4 text
 * comes back unchanged, IPv6 text becomes its first four groups in lower case followed by ::/64,
 * and text that does not parse comes back as it was. Each row of of_data runs once through of.
 */
#include <QTest>

#include "server/transport/PeerNetwork.h"

using namespace tavelo;

class tst_PeerNetwork : public QObject {
    Q_OBJECT

private slots:
    void of_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("network");
        QTest::newRow("IPv4") << "192.168.1.20"
                              << "192.168.1.20";
        // Three groups before the :: and one after leave four zeros to fill in, so the fourth
        // group is 0.
        QTest::newRow("IPv6, zeros compressed") << "fd7a:5e:1::9"
                                                << "fd7a:5e:1:0::/64";
        QTest::newRow("IPv6, another host of the prefix") << "fd7a:5e:1:0:ffff::1"
                                                          << "fd7a:5e:1:0::/64";
        QTest::newRow("IPv6, written out, upper case") << "2001:DB8:0:42:1:2:3:4"
                                                       << "2001:db8:0:42::/64";
        // Here the :: hides a single zero, the third group, since seven groups are written.
        QTest::newRow("IPv6, zeros compressed in the prefix") << "2001:db8::42:1:2:3:4"
                                                              << "2001:db8:0:42::/64";
        // The interface after the % does not reach the result.
        QTest::newRow("link-local with its interface") << "fe80::1%wlan0"
                                                       << "fe80:0:0:0::/64";
        QTest::newRow("IPv6 loopback") << "::1"
                                       << "0:0:0:0::/64";
        // The dotted part takes the place of the last two groups, outside the prefix.
        QTest::newRow("IPv4 inside IPv6") << "64:ff9b::192.0.2.1"
                                          << "64:ff9b:0:0::/64";
        // Text that is no address counts on its own rather than joining someone else's network.
        QTest::newRow("too few groups") << "1:2:3"
                                        << "1:2:3";
        QTest::newRow("a group too long") << "12345::1"
                                          << "12345::1";
        QTest::newRow("not hexadecimal") << "fd7a:zz::1"
                                         << "fd7a:zz::1";
    }
    void of() {
        QFETCH(QString, host);
        QFETCH(QString, network);
        QCOMPARE(PeerNetwork::of(host), network);
    }
};

QTEST_GUILESS_MAIN(tst_PeerNetwork)
#include "tst_PeerNetwork.moc"
