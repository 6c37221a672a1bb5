#include <QTest>
#include <chrono>

#include "server/pairing/ShownPairingCode.h"

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

// Codes drawn in order: "000001", "000002", ...
struct CountingDraw {
    int drawn = 0;
    QString operator()() { return QStringLiteral("%1").arg(++drawn, 6, 10, QLatin1Char('0')); }
};

QStringList words(const char* text) {
    return QString::fromLatin1(text).split(u' ');
}

std::chrono::nanoseconds at(double seconds) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
}

}  // namespace

class tst_ShownPairingCode : public QObject {
    Q_OBJECT

private slots:
    // Each step: at a time (seconds since the first code was drawn, at 0 s), who acts, and the code shown
    // after it. "paired" and "user" stand for a pairing with the code and the user asking for a fresh one;
    // anything else is the address of a phone asking for a code.
    void aRequestReplacesTheCodeOnlyWhenNobodyMayBeTypingIt_data() {
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QStringList>("actors");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("kept two minutes after it was drawn")
            << QList<double>{1, 60, 119.9, 120} << words("a b c d") << words("000001 000001 000001 000001");
        // The request at 119.9 s keeps it until 179.9 s.
        QTest::newRow("and a minute after the last request")
            << QList<double>{119.9, 179.8, 239.7, 300} << words("a b c d")
            << words("000001 000001 000001 000002");
        QTest::newRow("a flood of requests keeps it")
            << QList<double>{100, 125, 150, 175, 200, 225} << words("a b a b a b")
            << words("000001 000001 000001 000001 000001 000001");
        QTest::newRow("a paired code that a request could not replace is kept again")
            << QList<double>{10, 11, 12, 13, 14} << words("paired a paired a b")
            << words("000001 000002 000002 000002 000002");
        QTest::newRow("replaced once it paired")
            << QList<double>{10, 11, 12} << words("a paired b") << words("000001 000001 000002");
        QTest::newRow("one new code a minute per address")
            << QList<double>{1, 2, 3, 4, 62, 63, 64} << words("paired a paired a paired a b")
            << words("000001 000002 000002 000002 000002 000003 000003");
        QTest::newRow("the user's fresh code at once, and kept like any other")
            << QList<double>{5, 6, 124, 126} << words("user a b user")
            << words("000002 000002 000002 000003");
    }
    void aRequestReplacesTheCodeOnlyWhenNobodyMayBeTypingIt() {
        QFETCH(QList<double>, times);
        QFETCH(QStringList, actors);
        QFETCH(QStringList, shown);
        ShownPairingCode code(0s, CountingDraw());
        QCOMPARE(code.code(), QStringLiteral("000001"));
        for (qsizetype i = 0; i < times.size(); ++i) {
            const QString before = code.code();
            const std::chrono::nanoseconds now = at(times[i]);
            if (actors[i] == QLatin1String("paired")) {
                code.paired();
            } else if (actors[i] == QLatin1String("user")) {
                code.replaceForUser(now);
            } else {
                const bool drew = code.requestedBy(actors[i], now);
                QCOMPARE(drew, code.code() != before);
            }
            QVERIFY2(code.code() == shown[i],
                     qPrintable(QStringLiteral("step %1 at %2 s: %3").arg(i).arg(times[i]).arg(code.code())));
        }
    }

    // A code a request replaced is known for two minutes, so its typist is not taken for a guesser; the
    // shown code and codes never shown are not.
    void aReplacedCodeIsRememberedForTwoMinutes() {
        ShownPairingCode code(0s, CountingDraw());
        QVERIFY(code.requestedBy(QStringLiteral("a"), 200s));
        QCOMPARE(code.code(), QStringLiteral("000002"));
        QVERIFY(code.wasReplacedRecently(u"000001", 200s));
        QVERIFY(code.wasReplacedRecently(u"000001", 319s));
        QVERIFY(!code.wasReplacedRecently(u"000001", 320s));
        QVERIFY(!code.wasReplacedRecently(u"000002", 200s));
        QVERIFY(!code.wasReplacedRecently(u"123456", 200s));
        QVERIFY(!code.wasReplacedRecently(u"00000", 200s));
    }
};

QTEST_GUILESS_MAIN(tst_ShownPairingCode)
#include "tst_ShownPairingCode.moc"
