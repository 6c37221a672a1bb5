/*
 * Checks the two ways the server makes itself known: the service it advertises on the network and
 * the status record it stores for the command tool. BonjourPublisher runs against a fake
 * advertiser that shows what was advertised and can act as if its daemon were down, while a
 * callback collects the publisher's log lines. RuntimeStatusWriter writes to settings in a
 * temporary folder, and the record is then read back both through the writer and as raw bytes.
 */
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "platform/FakeServiceAdvertiser.h"
#include "protocol/TaveloMacIPC.h"
#include "server/transport/BonjourPublisher.h"
#include "server/transport/RuntimeStatusWriter.h"

using namespace tavelo;

class tst_DiscoveryAndStatus : public QObject {
    Q_OBJECT

private slots:
    void publishesTheServiceWithItsTxtRecord_data() {
        QTest::addColumn<QString>("computerName");
        QTest::addColumn<QString>("serviceName");
        // Blanks and the line break around the name are trimmed before "Tavelo on " goes in front;
        // blanks inside it stay.
        QTest::newRow("named") << QStringLiteral(" Ada's Laptop\n")
                               << QStringLiteral("Tavelo on Ada's Laptop");
        // Nothing is left after trimming, so the fixed name is used in place of "Tavelo on " with
        // nothing behind it.
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("Tavelo Mac");
    }
    void publishesTheServiceWithItsTxtRecord() {
        QFETCH(QString, computerName);
        QFETCH(QString, serviceName);
        FakeServiceAdvertiser advertiser;
        QStringList log;
        BonjourPublisher publisher(
            advertiser, [&] { return computerName; }, QStringLiteral("SERVER-ID"),
            [&](const QString& event) { log << event; });
        publisher.publish(49152);
        // The service may appear only once the event loop has run. The wait also guards the next
        // line, which dereferences the optional.
        QTRY_VERIFY(advertiser.advertised().has_value());
        const ServiceAdvertisement& service = *advertiser.advertised();
        QCOMPARE(service.name, serviceName);
        QCOMPARE(service.type, QStringLiteral("_tavelo._tcp."));
        QCOMPARE(service.domain, QStringLiteral("local."));
        QCOMPARE(service.port, quint16(49152));
        // The lists are compared in order, so "id" has to come before "name".
        QCOMPARE(service.txtRecord, (QList<ServiceAdvertisement::TxtEntry>{{"id", "SERVER-ID"},
                                                                           {"name", serviceName.toUtf8()}}));
        QCOMPARE(log, QStringList{QStringLiteral("bonjour_published name=") + serviceName +
                                  QStringLiteral(" type=_tavelo._tcp. port=49152 server=SERVER-ID")});

        // A new ready state replaces the service; stop withdraws it.
        publisher.publish(49153);
        QTRY_COMPARE(advertiser.advertised()->port, quint16(49153));
        publisher.stop();
        // Checked without waiting: the service must be gone by the time stop returns.
        QVERIFY(!advertiser.advertised());
    }

    void missingDiscoveryIsLoggedNotFatal() {
        FakeServiceAdvertiser advertiser;
        advertiser.setDaemonRunning(false);
        QStringList log;
        BonjourPublisher publisher(
            advertiser, [] { return QStringLiteral("Mac"); }, QStringLiteral("ID"),
            [&](const QString& event) { log << event; });
        publisher.publish(8765);
        // There is no wait here either, so the failure has to be logged before publish returns,
        // and exactly once.
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().startsWith(QLatin1String("bonjour_unavailable error=")));
    }

    void writesTheRecordForTheTool() {
        QTemporaryDir folder;
        RuntimeStatusWriter writer{UserDefaults(folder.path())};
        TaveloMacRuntimeStatus status;
        status.statusText = QStringLiteral("Listening on port 8765");
        status.localURLs = {QStringLiteral("ws://192.168.1.20:8765"), QStringLiteral("ws://10.0.0.5:8765")};
        // A QSet has no dependable order, so the buttons are sorted before they are stored. The
        // set given as custom2, up, jump comes out as up, jump, custom2.
        status.pressedButtons = RuntimeStatusWriter::inButtonOrder(
            QSet<GameButton>{GameButton::custom2, GameButton::up, GameButton::jump});
        QVERIFY(writer.write(status, true).ok());
        QCOMPARE(writer.read(), std::optional<TaveloMacRuntimeStatus>(status));
        // A second UserDefaults on the same folder shows that the record reached the store under
        // the tool's key, and is not just remembered by the writer.
        const QByteArray stored =
            UserDefaults(folder.path()).data(TaveloMacIPC::runtimeStatusDefaultsKey).value();
        QVERIFY(stored.contains(R"("pressedButtons":["up","jump","custom2"])"));
        // The status sets no device info, and the field is left out of the JSON altogether.
        QVERIFY(!stored.contains("clientDeviceInfo"));

        // A record that cannot be encoded leaves the previous one in place.
        TaveloMacRuntimeStatus broken = status;
        // JSON has no number for infinity, so this status cannot be encoded and the write must
        // report an error.
        broken.virtualGamepadLeftTrigger = std::numeric_limits<double>::infinity();
        QVERIFY(!writer.write(broken, false).ok());
        QCOMPARE(writer.read(), std::optional<TaveloMacRuntimeStatus>(status));
    }
};

QTEST_GUILESS_MAIN(tst_DiscoveryAndStatus)
#include "tst_DiscoveryAndStatus.moc"
