#include <QTest>
#include <algorithm>
#include <vector>

#include "server/pairing/WrongCodeBackoff.h"

using namespace tavelo;
using namespace std::chrono_literals;
using Verdict = WrongCodeBackoff::Verdict;

namespace {

QString host(int n) {
    return QStringLiteral("10.%1.%2.%3").arg(n / 65536).arg((n / 256) % 256).arg(n % 256);
}

// Guesses from `hosts` addresses, each as soon as its wait has passed, over `span`; returns how many codes
// were compared, and counts in `refusedByCeiling` the guesses the ceiling turned away (each retried an hour
// later).
int guessAsFastAsAllowed(WrongCodeBackoff& backoff, int hosts, std::chrono::nanoseconds span,
                         int* refusedByCeiling) {
    std::vector<std::chrono::nanoseconds> nextTry(std::size_t(hosts), 0s);
    std::vector<int> wrongCodes(std::size_t(hosts), 0);
    int compared = 0;
    for (;;) {
        const auto earliest = std::min_element(nextTry.begin(), nextTry.end());
        const std::chrono::nanoseconds now = *earliest;
        if (now >= span)
            return compared;
        const auto index = std::size_t(earliest - nextTry.begin());
        const QString address = host(int(index));
        switch (backoff.check(address, now)) {
            case Verdict::compare:
                backoff.noteWrongCode(address, now);
                ++compared;
                *earliest = now + WrongCodeBackoff::waitAfter(++wrongCodes[index]);
                break;
            case Verdict::ceilingReached:
                ++*refusedByCeiling;
                *earliest = now + 1h;
                break;
            case Verdict::addressWaits:
                qWarning() << "asked while it waits" << address << now.count();
                return -1;
        }
    }
}

}  // namespace

class tst_WrongCodeBackoff : public QObject {
    Q_OBJECT

private slots:
    void theWaitDoublesWithEachWrongCodeUpToADay_data() {
        QTest::addColumn<int>("wrongCodes");
        QTest::addColumn<qint64>("waitSeconds");
        QTest::newRow("none yet") << 0 << qint64(0);
        QTest::newRow("first") << 1 << qint64(1);
        QTest::newRow("second") << 2 << qint64(2);
        QTest::newRow("third") << 3 << qint64(4);
        QTest::newRow("tenth") << 10 << qint64(512);
        QTest::newRow("seventeenth") << 17 << qint64(65'536);
        QTest::newRow("eighteenth: a day at most") << 18 << qint64(86'400);
        QTest::newRow("thousandth") << 1000 << qint64(86'400);
    }
    void theWaitDoublesWithEachWrongCodeUpToADay() {
        QFETCH(int, wrongCodes);
        QFETCH(qint64, waitSeconds);
        QCOMPARE(WrongCodeBackoff::waitAfter(wrongCodes),
                 std::chrono::nanoseconds(std::chrono::seconds(waitSeconds)));
    }

    // An address that guessed waits, to the nanosecond; every other address is compared meanwhile.
    void onlyTheGuessingAddressWaits() {
        WrongCodeBackoff backoff;
        QCOMPARE(backoff.check(host(1), 0s), Verdict::compare);
        backoff.noteWrongCode(host(1), 0s);
        backoff.noteWrongCode(host(1), 1s);
        backoff.noteWrongCode(host(1), 3s);  // the third: 4 s
        QCOMPARE(backoff.check(host(1), 7s - 1ns), Verdict::addressWaits);
        QCOMPARE(backoff.check(host(2), 7s - 1ns), Verdict::compare);
        QCOMPARE(backoff.check(host(1), 7s), Verdict::compare);
        // A refusal while it waits does not lengthen the wait.
        backoff.noteWrongCode(host(1), 7s);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(backoff.check(host(1), 10s), Verdict::addressWaits);
        QCOMPARE(backoff.check(host(1), 15s), Verdict::compare);
        // Pairing from the address forgets its typos.
        backoff.noteWrongCode(host(1), 15s);
        backoff.forget(host(1));
        QCOMPARE(backoff.check(host(1), 15s), Verdict::compare);
    }

    // The figures the class states: one address gets 17 codes compared in a day; a whole /24 gets 4,318
    // (a 0.43% chance at a million codes) and never reaches the ceiling, so the user can still pair.
    void whatADayOfGuessingAllows_data() {
        QTest::addColumn<int>("hosts");
        QTest::addColumn<int>("compared");
        QTest::newRow("one address") << 1 << 17;
        QTest::newRow("every address of a /24") << 254 << 254 * 17;
    }
    void whatADayOfGuessingAllows() {
        QFETCH(int, hosts);
        QFETCH(int, compared);
        WrongCodeBackoff backoff;
        int refusedByCeiling = 0;
        QCOMPARE(guessAsFastAsAllowed(backoff, hosts, 24h, &refusedByCeiling), compared);
        QCOMPARE(refusedByCeiling, 0);
        QVERIFY(double(compared) / 1'000'000 < 0.01);
        // A fresh address is still compared.
        QCOMPARE(backoff.check(host(100'000), 24h - 1ns), Verdict::compare);
    }

    // More addresses than the per-address waits can slow enough (an IPv6 prefix gives a host as many as it
    // likes): the ceiling holds any 24 hours to 5,000 compared codes, a 0.5% chance at a million codes,
    // and frees up as the oldest leave the window. A fresh code the user asks for starts the ceiling
    // afresh at once, while the addresses that guessed keep their waits.
    void theCeilingBoundsAnyNumberOfAddressesUntilTheUserAsksForAFreshCode() {
        WrongCodeBackoff backoff;
        int refusedByCeiling = 0;
        const int compared = guessAsFastAsAllowed(backoff, 600, 24h, &refusedByCeiling);
        QCOMPARE(compared, 5'000);
        QVERIFY(refusedByCeiling > 0);
        QCOMPARE(backoff.check(host(100'000), 24h - 1ns), Verdict::ceilingReached);
        QCOMPARE(backoff.check(host(100'000), 48h), Verdict::compare);

        // 5,000 addresses guess once; the last one twice, so it waits until 3 s.
        WrongCodeBackoff afresh;
        for (int n = 0; n < 5'000; ++n)
            afresh.noteWrongCode(host(n), 0s);
        afresh.noteWrongCode(host(4'999), 1s);
        QCOMPARE(afresh.check(host(100'000), 2s), Verdict::ceilingReached);
        afresh.startCeilingAfresh();
        QCOMPARE(afresh.check(host(100'000), 2s), Verdict::compare);
        QCOMPARE(afresh.check(host(4'999), 2s), Verdict::addressWaits);
        QCOMPARE(afresh.check(host(4'999), 3s), Verdict::compare);
    }

    // However many addresses guess, the table stays bounded; a busy guesser keeps its wait while
    // addresses that guessed once are forgotten.
    void theTableOfAddressesStaysBounded() {
        WrongCodeBackoff backoff;
        for (int i = 0; i < 10; ++i)
            backoff.noteWrongCode(host(0), std::chrono::seconds(i));
        for (int n = 1; n < 4'000; ++n) {
            backoff.noteWrongCode(host(n), 10s);
            QVERIFY(backoff.trackedAddressCount() <= WrongCodeBackoff::kMaxTrackedAddresses);
        }
        QCOMPARE(backoff.trackedAddressCount(), WrongCodeBackoff::kMaxTrackedAddresses);
        QCOMPARE(backoff.check(host(0), 10s), Verdict::addressWaits);
        // Most of the others were forgotten and start afresh.
        int afresh = 0;
        for (int n = 1; n < 4'000; ++n)
            afresh += backoff.check(host(n), 10s) == Verdict::compare ? 1 : 0;
        QCOMPARE(afresh, 4'000 - int(WrongCodeBackoff::kMaxTrackedAddresses));
    }
};

QTEST_GUILESS_MAIN(tst_WrongCodeBackoff)
#include "tst_WrongCodeBackoff.moc"
