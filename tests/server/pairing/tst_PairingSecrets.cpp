/*
 * Draws codes and tokens from PairingSecrets and checks their form, then checks how typed codes
 * and auth tokens are cleaned and how two strings are compared. Each test holds its own values, so
 * their order does not matter. Random results are judged by pattern and spread, while cleaning and
 * comparing are held to exact results.
 */
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "server/pairing/PairingSecrets.h"

using namespace tavelo;

class tst_PairingSecrets : public QObject {
    Q_OBJECT

private slots:
    void codesAreSixDigitsAndVary() {
        static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString code = PairingSecrets::drawPairingCode();
            QVERIFY2(sixDigits.match(code).hasMatch(), qPrintable(code));
            seen.insert(code);
        }
        // 200 uniform draws from a million repeat with a chance of about 2%; far fewer distinct ones
        // would mean a broken or constant source.
        QVERIFY(seen.size() >= 195);
    }

    void tokensHaveTheirShape() {
        static const QRegularExpression uuid(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
        const QString trust = PairingSecrets::newTrustToken();
        // Two 36-character UUIDs and the dash between them: 36 + 1 + 36 = 73, so the second one
        // starts at index 37.
        QCOMPARE(trust.size(), 73);
        QCOMPARE(trust.at(36), QLatin1Char('-'));
        QVERIFY(uuid.match(trust.left(36)).hasMatch());
        QVERIFY(uuid.match(trust.mid(37)).hasMatch());
        // One UUID written twice would pass the checks above, so the halves must also differ.
        QVERIFY(trust.left(36) != trust.mid(37));
    }

    void normalizedPairingCode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("012345") << QStringLiteral("012345");
        QTest::newRow("blanks and dashes") << QStringLiteral(" 012 - 345 ") << QStringLiteral("012345");
        QTest::newRow("seventh digit dropped") << QStringLiteral("0123456") << QStringLiteral("012345");
        // A null and an empty QString compare equal, so this row accepts either.
        QTest::newRow("letters only") << QStringLiteral("abc") << QString();
        QTest::newRow("short") << QStringLiteral("12") << QStringLiteral("12");
    }
    void normalizedPairingCode() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(PairingSecrets::normalizedPairingCode(typed), expected);
    }

    void authTokensAreTrimmedAndEmptyMeansNone() {
        QCOMPARE(PairingSecrets::normalizedAuthToken(QStringLiteral(" \n abc \t")), QStringLiteral("abc"));
        // Blanks alone must give no value at all: an optional holding an empty string would count
        // as true here and fail the check.
        QVERIFY(!PairingSecrets::normalizedAuthToken(QStringLiteral(" \n ")));
        QVERIFY(!PairingSecrets::normalizedAuthToken(std::nullopt));
    }

    void constantTimeEquals() {
        QVERIFY(PairingSecrets::constantTimeEquals(u"123456", u"123456"));
        QVERIFY(!PairingSecrets::constantTimeEquals(u"123456", u"123457"));
        QVERIFY(!PairingSecrets::constantTimeEquals(u"12345", u"123456"));
        QVERIFY(PairingSecrets::constantTimeEquals(u"", u""));
    }
};

QTEST_GUILESS_MAIN(tst_PairingSecrets)
#include "tst_PairingSecrets.moc"
