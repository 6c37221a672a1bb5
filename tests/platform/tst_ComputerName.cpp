/*
 * Checks how the computer's name is looked up over D-Bus, with a private bus standing in for the
 * system bus. main starts that bus and hands its address to the suite, which skips its tests when
 * the address is empty. One test registers no service and expects the kernel host name; the other
 * puts a fake service on the bus for each data row and takes it off again.
 */
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <QThread>

#include "platform/ComputerName.h"
#include "platform/ServiceAdvertisement.h"
#include "support/PrivateBus.h"

using namespace tavelo;

namespace {

// Stands in for hostnamed: the one property the helper reads, served from its own thread because the
// lookup blocks the caller's.
class FakeHostnamed : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.hostname1")
    Q_PROPERTY(QString PrettyHostname READ prettyHostname)

public:
    explicit FakeHostnamed(QString pretty) : m_pretty(std::move(pretty)) {}
    QString prettyHostname() const { return m_pretty; }

private:
    QString m_pretty;
};

}  // namespace

class tst_ComputerName : public QObject {
    Q_OBJECT

public:
    explicit tst_ComputerName(QString busAddress) : m_busAddress(std::move(busAddress)) {}

private slots:
    // Qt Test runs this before each test function and data row, so an empty address skips them
    // before they ask for the system bus.
    void init() {
        if (m_busAddress.isEmpty()) {
            QSKIP("dbus-daemon is not available to stand in for the system bus");
        }
    }

    void withoutHostnamedTheKernelHostNameIsUsed() {
        // Without this check, two empty strings would satisfy the comparison below.
        QVERIFY(!ComputerName::hostName().isEmpty());
        QCOMPARE(ComputerName::current(QDBusConnection::systemBus()), ComputerName::hostName());
    }

    void prettyHostnameWinsUnlessBlank_data() {
        QTest::addColumn<QString>("pretty");
        QTest::addColumn<bool>("usesPretty");
        QTest::newRow("set") << QStringLiteral("Ada’s Laptop") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("  \n") << false;
    }
    void prettyHostnameWinsUnlessBlank() {
        QFETCH(QString, pretty);
        QFETCH(bool, usesPretty);
        QThread thread;
        thread.start();
        auto* service = new FakeHostnamed(pretty);
        // Qt moves an object only from the thread it lives in, and only if it has no parent.
        service->moveToThread(&thread);
        QDBusConnection serviceBus =
            QDBusConnection::connectToBus(m_busAddress, QStringLiteral("fake-hostnamed"));
        QVERIFY(serviceBus.isConnected());
        QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/hostname1"), service,
                                          QDBusConnection::ExportAllProperties));
        // Claimed last, so the name appears on the bus only once the object is there to answer.
        QVERIFY(serviceBus.registerService(QStringLiteral("org.freedesktop.hostname1")));

        const QString name = ComputerName::current(QDBusConnection::systemBus());
        QCOMPARE(name, usesPretty ? pretty : ComputerName::hostName());
        if (usesPretty) {
            QCOMPARE(ServiceAdvertisement::serviceNameForComputer(name),
                     QStringLiteral("Tavelo on Ada’s Laptop"));
        }

        // Name and connection are released so that the next row can take both again. The thread
        // ends before the delete, so it cannot still be running a call on the object.
        serviceBus.unregisterService(QStringLiteral("org.freedesktop.hostname1"));
        serviceBus.unregisterObject(QStringLiteral("/org/freedesktop/hostname1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-hostnamed"));
        thread.quit();
        thread.wait();
        delete service;
    }

private:
    QString m_busAddress;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // libdbus reads the bus addresses once, at its first use: set ours before anything connects.
    PrivateBus bus;
    const QString address = bus.start();
    if (!address.isEmpty()) {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
    }
    tst_ComputerName suite(address);
    return QTest::qExec(&suite, argc, argv);
}
#include "tst_ComputerName.moc"
