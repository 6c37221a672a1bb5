/*
 * Checks that the server's identity is taken from the defaults or created and saved there, and
 * that a pairing payload has one exact JSON text that can be read back. Each identity row gets its
 * own temporary folder, so a value saved by one row cannot reach the next. The payload test uses
 * no storage.
 */
#include <QTemporaryDir>
#include <QTest>

#include "server/pairing/PairingPayload.h"
#include "server/pairing/ServerIdentity.h"

using namespace tavelo;

class tst_ServerIdentity : public QObject {
    Q_OBJECT

private slots:
    void storedIdentityIsUsedAsIsBlankOneIsReplaced_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("stored") << QStringLiteral(" my-mac ") << true;
        QTest::newRow("blanks only") << QStringLiteral(" \n ") << false;
        QTest::newRow("missing") << QString() << false;
    }
    void storedIdentityIsUsedAsIsBlankOneIsReplaced() {
        QFETCH(QString, stored);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        UserDefaults defaults(folder.path());
        // A null string stands for a key that was never written; the blanks row does write its
        // text, so the two replaced cases start from different storage.
        if (!stored.isNull())
            QVERIFY(defaults.setString(ServerIdentity::defaultsKey, stored).ok());

        const QString identity = ServerIdentity::load(defaults);
        if (kept) {
            QCOMPARE(identity, stored);
        } else {
            QVERIFY(json::uuidFromText(identity));
            QCOMPARE(identity, identity.toUpper());
            QCOMPARE(defaults.string(ServerIdentity::defaultsKey), identity);
            QCOMPARE(ServerIdentity::load(defaults), identity);  // stable from then on
        }
    }

    void pairingPayloadText() {
        const QString text = PairingPayload::text(
            {QStringLiteral("ws://192.168.1.20:8765"), QStringLiteral("ws://10.0.0.5:8765")},
            QStringLiteral("004217"), 1'767'225'600'000);
        // The code travels as a string, since 004217 as a number would lose its leading zeros. The
        // addresses keep the order they were given in.
        QCOMPARE(text.toUtf8(), QByteArray("{\"generatedAt\":1767225600000,\"pairingCode\":\"004217\","
                                           "\"type\":\"tavelo-pair\","
                                           "\"urls\":[\"ws://192.168.1.20:8765\",\"ws://10.0.0.5:8765\"]}"));
        Result<PairingPayload> read = json::decodeJson<PairingPayload>(text.toUtf8());
        QVERIFY(read.ok());
        QCOMPARE(read->urls.size(), std::size_t(2));
        QVERIFY(!json::decodeJson<PairingPayload>(QByteArray("{\"type\":\"tavelo-pair\",\"urls\":[]}")).ok());
    }
};

QTEST_GUILESS_MAIN(tst_ServerIdentity)
#include "tst_ServerIdentity.moc"
