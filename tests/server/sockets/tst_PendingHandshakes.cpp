#include <QTest>

#include "server/sockets/PendingHandshakes.h"

using namespace tavelo;
using namespace std::chrono_literals;
using Id = PendingHandshakes::Id;

namespace {

QHostAddress host(int n) {
    return QHostAddress(QStringLiteral("10.0.0.%1").arg(n));
}

// Two per address, four in all, two seconds each.
PendingHandshakes small() {
    return PendingHandshakes({2, 4, 2s});
}

}  // namespace

class tst_PendingHandshakes : public QObject {
    Q_OBJECT

private slots:
    // Each row opens handshakes one after another (a millisecond apart) from the listed addresses and
    // names the one that gives way for the last; 0 when none does.
    void whoGivesWayForANewcomer_data() {
        QTest::addColumn<QList<int>>("fromAddresses");
        QTest::addColumn<Id>("givesWay");
        QTest::newRow("room left") << QList<int>{1, 2, 3} << Id(0);
        QTest::newRow("its address is full: its own oldest") << QList<int>{1, 2, 1, 1} << Id(1);
        QTest::newRow("all taken: the oldest of the busiest address") << QList<int>{2, 1, 1, 3, 4} << Id(2);
        QTest::newRow("all taken, addresses tied: the oldest of all") << QList<int>{1, 2, 2, 1, 3} << Id(1);
        QTest::newRow("all taken, one each: the oldest") << QList<int>{1, 2, 3, 4, 5} << Id(1);
        QTest::newRow("all taken, the newcomer's address the busiest: its own oldest")
            << QList<int>{2, 1, 1, 3, 1} << Id(2);
    }
    void whoGivesWayForANewcomer() {
        QFETCH(QList<int>, fromAddresses);
        QFETCH(Id, givesWay);
        PendingHandshakes pending = small();
        std::optional<Id> displaced;
        for (qsizetype i = 0; i < fromAddresses.size(); ++i) {
            displaced = pending.admit(Id(i + 1), host(fromAddresses[i]), std::chrono::milliseconds(i));
            if (i + 1 < fromAddresses.size())
                QCOMPARE(displaced, std::nullopt);
        }
        QCOMPARE(displaced.value_or(0), givesWay);
        QVERIFY(pending.size() <= 4);
        QVERIFY(pending.countFrom(host(fromAddresses.back())) <= 2);
    }

    // However many arrive, from however many addresses, a phone's handshake always gets a slot at once.
    void aFullTableNeverRefusesAndStaysBounded() {
        PendingHandshakes pending({4, 64, 5s});
        Id next = 1;
        for (int round = 0; round < 10; ++round) {
            for (int address = 1; address <= 16; ++address) {
                for (int i = 0; i < 4; ++i)
                    (void)pending.admit(next++, host(address), 0s);
            }
        }
        QCOMPARE(pending.size(), std::size_t(64));
        const Id phone = next++;
        QVERIFY(pending.admit(phone, host(100), 0s).has_value());
        QCOMPARE(pending.countFrom(host(100)), std::size_t(1));
        QCOMPARE(pending.size(), std::size_t(64));
        // A phone behind an address that holds its share gets in too, in place of that address's oldest.
        const std::optional<Id> displaced = pending.admit(next++, host(1), 0s);
        QVERIFY(displaced && *displaced != phone);
        QCOMPARE(pending.countFrom(host(1)), std::size_t(4));
    }

    void aHandshakeRunsOutAtItsTimeoutWhetherOrNotOthersCame() {
        PendingHandshakes pending = small();
        QCOMPARE(pending.nextExpiry(), std::nullopt);
        (void)pending.admit(1, host(1), 0s);
        (void)pending.admit(2, host(2), 500ms);
        (void)pending.admit(3, host(1), 1s);
        QCOMPARE(pending.nextExpiry(), std::optional<std::chrono::nanoseconds>(2s));
        QVERIFY(pending.takeExpired(2s - 1ns).empty());
        QCOMPARE(pending.takeExpired(2s), std::vector<Id>{1});
        QCOMPARE(pending.nextExpiry(), std::optional<std::chrono::nanoseconds>(2500ms));
        // A late check takes everything that ran out meanwhile, oldest first.
        QCOMPARE(pending.takeExpired(10s), (std::vector<Id>{2, 3}));
        QCOMPARE(pending.size(), std::size_t(0));
        QCOMPARE(pending.nextExpiry(), std::nullopt);
    }

    void aFinishedHandshakeFreesItsSlot() {
        PendingHandshakes pending = small();
        (void)pending.admit(1, host(1), 0s);
        (void)pending.admit(2, host(1), 0s);
        pending.remove(1);
        pending.remove(99);  // holds no slot: nothing
        QCOMPARE(pending.admit(3, host(1), 0s), std::nullopt);
        QCOMPARE(pending.takeExpired(2s), (std::vector<Id>{2, 3}));
    }
};

QTEST_GUILESS_MAIN(tst_PendingHandshakes)
#include "tst_PendingHandshakes.moc"
