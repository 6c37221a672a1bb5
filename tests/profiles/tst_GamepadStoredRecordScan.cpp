/*
 * Checks the scan that picks setups and identifiers out of a record's text by comparing it with
 * Qt's own JSON reading of the same text. Each row gives a text and whether the scan should accept
 * it. For an accepted text, every setup and both record identifiers must agree with what
 * QJsonDocument finds, so the rows need no expected values of their own.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "profiles/GamepadStoredRecordScan.h"

using namespace tavelo;

namespace {

// A number, a null and a missing key all become an empty optional, the form in which the scan is
// expected to report an identifier or name that is not a string.
std::optional<QString> stringOf(const QJsonValue& value) {
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

}  // namespace

class TestGamepadStoredRecordScan : public QObject {
    Q_OBJECT

private slots:
    // A record the scan reads gives what JSON's own reading gives: each setup's identifier, name and
    // object, and the two identifiers. A text that is not such a record reads as none.
    void theScanReadsWhatJsonReads_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");

        const QByteArray setups =
            "[{\"id\":\"A\",\"name\":\"One\",\"customization\":{\"labels\":[\"]\",\"}\",{\"x\":[1,2.5e3,-4]}]"
            "}},"
            "{\"name\":\"Say \\\"hi\\\" \\\\ \\u00e9\",\"id\":7,\"launchTarget\":null,\"flag\":true}]";
        QTest::newRow("compact") << QByteArray("{\"profiles\":" + setups +
                                               ",\"activeProfileID\":\"A\",\"defaultProfileID\":\"A\"}")
                                 << true;
        // Written out again by Qt with line breaks and indentation, this row also covers a null
        // active identifier and a default identifier that is absent.
        QTest::newRow("laid out") << QJsonDocument::fromJson(
                                         "{\"activeProfileID\":null,\"profiles\":" + setups + "}")
                                         .toJson(QJsonDocument::Indented)
                                  << true;
        QTest::newRow("no setups") << QByteArray(" { \"profiles\" : [ ] } ") << true;
        QTest::newRow("no profiles") << QByteArray("{\"activeProfileID\":\"A\"}") << false;
        QTest::newRow("profiles not a list") << QByteArray("{\"profiles\":{}}") << false;
        // One element of the wrong kind rejects the whole record, even after a good setup.
        QTest::newRow("a setup not an object")
            << QByteArray("{\"profiles\":[{\"id\":\"A\"},\"B\"]}") << false;
        QTest::newRow("cut short") << QByteArray("{\"profiles\":[{\"id\":\"A\",\"name\":\"On") << false;
        QTest::newRow("brackets crossed") << QByteArray("{\"profiles\":[{\"a\":[}]}]}") << false;
        QTest::newRow("more after the record") << QByteArray("{\"profiles\":[]} x") << false;
        QTest::newRow("not an object") << QByteArray("[]") << false;
    }
    void theScanReadsWhatJsonReads() {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);

        const std::optional<GamepadStoredRecordScan> scan = GamepadStoredRecordScan::scan(text);
        QCOMPARE(scan.has_value(), readable);
        if (!scan)
            return;
        const QJsonObject record = QJsonDocument::fromJson(text).object();
        const QJsonArray setups = record.value(QStringLiteral("profiles")).toArray();
        // Equal sizes are required first, so the index into the scanned setups stays in range.
        QCOMPARE(qsizetype(scan->setups.size()), setups.size());
        for (qsizetype i = 0; i < setups.size(); ++i) {
            const QJsonObject setup = setups.at(i).toObject();
            const GamepadStoredRecordScan::Setup& scanned = scan->setups[std::size_t(i)];
            QCOMPARE(scanned.id, stringOf(setup.value(QStringLiteral("id"))));
            QCOMPARE(scanned.name, stringOf(setup.value(QStringLiteral("name"))));
            // Parsing the piece of text kept for a setup must give the same object again, which
            // shows that the scan cut it at the right brackets.
            QCOMPARE(QJsonDocument::fromJson(scanned.text.toByteArray()).object(), setup);
        }
        QCOMPARE(scan->activeProfileID, stringOf(record.value(QStringLiteral("activeProfileID"))));
        QCOMPARE(scan->defaultProfileID, stringOf(record.value(QStringLiteral("defaultProfileID"))));
    }
};

QTEST_GUILESS_MAIN(TestGamepadStoredRecordScan)
#include "tst_GamepadStoredRecordScan.moc"
