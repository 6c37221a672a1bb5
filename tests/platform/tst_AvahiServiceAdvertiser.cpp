#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/desktop/AvahiServiceAdvertiser.h"
#include "support/PrivateBus.h"

using namespace tavelo;

// The real advertiser against a system bus on which no mDNS daemon runs: it must say so and let the
// caller carry on. Nothing here can reach a network interface.
class tst_AvahiServiceAdvertiser : public QObject {
    Q_OBJECT

public:
    explicit tst_AvahiServiceAdvertiser(bool busReady) : m_busReady(busReady) {}

private slots:
    void init() {
        if (!m_busReady) {
            QSKIP("dbus-daemon is not available to stand in for the system bus");
        }
    }

    void missingDaemonIsReportedAndTheCallerCarriesOn() {
        AvahiServiceAdvertiser advertiser;
        QSignalSpy published(&advertiser, &ServiceAdvertiser::published);
        QSignalSpy failed(&advertiser, &ServiceAdvertiser::failed);
        const ServiceAdvertisement service = ServiceAdvertisement::forServer(
            QStringLiteral("9C5E3F43-4B0B-4E86-8B58-6D0B0B1F6A10"), QStringLiteral("Ada's Laptop"), 8765);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Result<void> result = advertiser.publish(service);
            QVERIFY(!result.ok());
            QVERIFY2(result.error().contains(QStringLiteral("Daemon not running")),
                     qPrintable(result.error()));
            QVERIFY(advertiser.publishedName().isEmpty());
        }
        advertiser.stop();
        QCoreApplication::processEvents();
        QCOMPARE(published.size(), 0);
        QCOMPARE(failed.size(), 0);
    }

private:
    bool m_busReady = false;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // libdbus reads the bus addresses once, at its first use: set ours before anything connects.
    PrivateBus bus;
    const QString address = bus.start();
    if (!address.isEmpty()) {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
    }
    tst_AvahiServiceAdvertiser suite(!address.isEmpty());
    return QTest::qExec(&suite, argc, argv);
}
#include "tst_AvahiServiceAdvertiser.moc"
