#include <QTest>

#include "server/sockets/PeerConnectionAllowance.h"

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

QHostAddress host(int n) {
    return QHostAddress(QStringLiteral("10.0.%1.%2").arg(n / 256).arg(n % 256));
}

// How many connections in a row the address is allowed at `now`.
int allowedInARow(PeerConnectionAllowance& allowance, const QHostAddress& address,
                  std::chrono::nanoseconds now) {
    int allowed = 0;
    while (allowed < 1000 && allowance.take(address, now))
        ++allowed;
    return allowed;
}

}  // namespace

class tst_PeerConnectionAllowance : public QObject {
    Q_OBJECT

private slots:
    void eachAddressHasItsOwnAllowanceUnderTheOverallOne() {
        PeerConnectionAllowance allowance({4, 2}, {10, 5}, 64, 0s);
        QCOMPARE(allowedInARow(allowance, host(1), 0s), 4);
        QCOMPARE(allowedInARow(allowance, host(2), 0s), 4);
        // Only two are left of the overall burst.
        QCOMPARE(allowedInARow(allowance, host(3), 0s), 2);
        QCOMPARE(allowedInARow(allowance, host(4), 0s), 0);
        // A second later: two more for the first address, and the overall rate shares out the rest.
        QCOMPARE(allowedInARow(allowance, host(1), 1s), 2);
        QCOMPARE(allowedInARow(allowance, host(4), 1s), 3);
        QCOMPARE(allowedInARow(allowance, host(5), 1s), 0);
        // The IPv4-mapped form of an address is the same host.
        QCOMPARE(allowedInARow(allowance, QHostAddress(QStringLiteral("::ffff:10.0.0.1")), 10s), 4);
        QCOMPARE(allowedInARow(allowance, host(1), 10s), 0);
    }

    // Busy addresses spend the overall allowance as fast as it comes; an address that had nothing let
    // through for a while draws on the quiet addresses' own allowance then, a busy one never does.
    void aQuietAddressGetsThroughWhileBusyOnesSpendTheOverallAllowance() {
        PeerConnectionAllowance allowance({4, 4}, {8, 8}, 64, 0s, {10s, {2, 2}});
        // Each second two busy addresses spend all the overall allowance earns.
        const auto busySecond = [&](std::chrono::nanoseconds now) {
            return allowedInARow(allowance, host(1), now) + allowedInARow(allowance, host(2), now);
        };
        QCOMPARE(busySecond(0s), 8);
        // Never let through before, so quiet: one gets through, and then it is no longer quiet.
        QCOMPARE(allowedInARow(allowance, host(3), 0s), 1);
        for (int second = 1; second <= 9; ++second)
            QCOMPARE(busySecond(std::chrono::seconds(second)), 8);
        // host(3) was let through less than ten seconds ago: it waits like the busy ones.
        QCOMPARE(allowedInARow(allowance, host(3), 9s), 0);
        // Quiet addresses share an allowance of their own, which is bounded too.
        QCOMPARE(allowedInARow(allowance, host(4), 9s), 1);
        QCOMPARE(allowedInARow(allowance, host(5), 9s), 1);
        QCOMPARE(allowedInARow(allowance, host(6), 9s), 0);
        QCOMPARE(busySecond(10s), 8);
        QCOMPARE(allowedInARow(allowance, host(3), 10s), 1);
    }

    // Every address of an IPv6 /64 is one host: its own allowance is shared by all of them, and only its
    // first connection counts as quiet, so fresh addresses of a prefix leave the quiet hosts' room alone.
    void anIPv6PrefixIsOneHost() {
        PeerConnectionAllowance allowance({4, 4}, {8, 8}, 64, 0s, {10s, {2, 2}});
        const auto prefixHost = [](int n) {
            return QHostAddress(QStringLiteral("fd7a:5e:1::%1").arg(n + 2, 0, 16));
        };
        int fromPrefix = 0;
        for (int n = 0; n < 100; ++n)
            fromPrefix += allowance.take(prefixHost(n), 0s) ? 1 : 0;
        QCOMPARE(fromPrefix, 4);
        QCOMPARE(allowance.hostKey(prefixHost(7)), QStringLiteral("fd7a:5e:1:0::/64"));
        // Another prefix is another host.
        QCOMPARE(allowedInARow(allowance, QHostAddress(QStringLiteral("fd7a:5e:2::1")), 0s), 4);
        QCOMPARE(allowance.trackedAddressCount(), std::size_t(2));

        // Later two busy hosts spend the overall allowance. The prefix, quiet since, draws once on the quiet
        // hosts' room, however many fresh addresses it uses, and a new IPv4 address still finds room there.
        QCOMPARE(allowedInARow(allowance, host(1), 20s) + allowedInARow(allowance, host(2), 20s), 8);
        int quietFromPrefix = 0;
        for (int n = 100; n < 200; ++n)
            quietFromPrefix += allowance.take(prefixHost(n), 20s) ? 1 : 0;
        QCOMPARE(quietFromPrefix, 1);
        QVERIFY(allowance.take(host(3), 20s));
    }

    // Addresses that paired before share a room of their own once busy hosts have spent the overall
    // allowance: a trusted phone reconnecting every two seconds always gets in, an address that never
    // paired and does the same rarely. Inside a prefix that floods, a paired address counts on its own.
    void anAddressThatPairedGetsThroughWhileBusyOnesSpendTheOverallAllowance() {
        PeerConnectionAllowance allowance({4, 4}, {8, 8}, 64, 0s, {10s, {2, 2}}, {2, 1});
        const QHostAddress phone(QStringLiteral("10.9.0.1"));
        const QHostAddress stranger(QStringLiteral("10.9.0.2"));
        const QHostAddress prefixPhone(QStringLiteral("fd7a:5e:1::5"));
        allowance.notePaired(phone);
        allowance.notePaired(prefixPhone);
        QVERIFY(allowance.take(stranger, 0s));
        int phoneThrough = 0;
        int strangerThrough = 0;
        int prefixPhoneThrough = 0;
        for (int second = 1; second <= 60; ++second) {
            const auto now = std::chrono::seconds(second);
            allowedInARow(allowance, host(1), now);
            allowedInARow(allowance, host(2), now);
            allowedInARow(allowance, QHostAddress(QStringLiteral("fd7a:5e:1::%1").arg(100 + second, 0, 16)),
                          now);
            if (second % 2 == 0) {
                phoneThrough += allowance.take(phone, now) ? 1 : 0;
                strangerThrough += allowance.take(stranger, now) ? 1 : 0;
                prefixPhoneThrough += allowance.take(prefixPhone, now) ? 1 : 0;
            }
        }
        QCOMPARE(phoneThrough, 30);
        QCOMPARE(prefixPhoneThrough, 30);
        // Only when it has been quiet for ten seconds: at 10, 20, ... 60 s.
        QCOMPARE(strangerThrough, 6);
        QCOMPARE(allowance.hostKey(prefixPhone), QStringLiteral("fd7a:5e:1::5"));
    }

    void refusalsAreReportedOnceASecondWithTheirCount() {
        PeerConnectionAllowance allowance({1, 1}, {100, 100}, 64, 0s);
        QCOMPARE(allowance.noteRefused(host(1), 0s), std::optional(1));
        QCOMPARE(allowance.noteRefused(host(1), 200ms), std::nullopt);
        QCOMPARE(allowance.noteRefused(host(1), 900ms), std::nullopt);
        // Another address is reported on its own.
        QCOMPARE(allowance.noteRefused(host(2), 900ms), std::optional(1));
        QCOMPARE(allowance.noteRefused(host(1), 1s), std::optional(3));
        QCOMPARE(allowance.noteRefused(host(1), 5s), std::optional(1));
    }

    // A flood from ever new addresses never grows the table past its cap. Idle addresses go first, so a
    // busy one keeps its record (and stays refused).
    void theTableOfAddressesStaysBounded() {
        PeerConnectionAllowance allowance({2, 1}, {1'000'000, 1'000'000}, 8, 0s);
        QCOMPARE(allowedInARow(allowance, host(0), 100s), 2);  // busy from here on
        for (int n = 1; n < 10'000; ++n) {
            QVERIFY(allowance.take(host(n), 100s + std::chrono::seconds(n)));
            QVERIFY(allowance.trackedAddressCount() <= 8);
            // host(0) earns one back per second and spends it at once, so it never counts as idle.
            QVERIFY(allowance.take(host(0), 100s + std::chrono::seconds(n)));
            QVERIFY(!allowance.take(host(0), 100s + std::chrono::seconds(n)));
        }

        // When no address is idle, the one seen longest ago gives up its record.
        PeerConnectionAllowance full({1, 1}, {1000, 1000}, 2, 0s);
        QVERIFY(full.take(host(1), 0ms));
        QVERIFY(full.take(host(2), 100ms));
        QVERIFY(full.take(host(3), 200ms));
        QCOMPARE(full.trackedAddressCount(), std::size_t(2));
        QVERIFY(!full.take(host(3), 200ms));  // kept: its allowance is still spent
        QVERIFY(full.take(host(1), 200ms));   // forgotten: it starts afresh
    }
};

QTEST_GUILESS_MAIN(tst_PeerConnectionAllowance)
#include "tst_PeerConnectionAllowance.moc"
