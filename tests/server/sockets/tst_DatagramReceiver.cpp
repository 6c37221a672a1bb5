#include <arpa/inet.h>
#include <netinet/in.h>

#include <QMutex>
#include <QTest>
#include <QUdpSocket>
#include <atomic>

#include "server/sockets/DatagramReceiver.h"
#include "support/ServerTestSupport.h"

using namespace tavelo;

namespace {

// What the receiver's thread handed over, read from the test's thread.
struct Received {
    QMutex mutex;
    QList<QByteArray> datagrams;
    QList<quint16> senderPorts;
    std::atomic<long> startedOn = 0;

    DatagramReceiver::Handler handler() {
        return [this](QByteArrayView bytes, const DatagramSender& sender) {
            const QMutexLocker lock(&mutex);
            datagrams.append(bytes.toByteArray());
            senderPorts.append(ntohs(reinterpret_cast<const sockaddr_in&>(sender.address).sin_port));
        };
    }
    qsizetype count() {
        const QMutexLocker lock(&mutex);
        return datagrams.size();
    }
};

}  // namespace

class tst_DatagramReceiver : public QObject {
    Q_OBJECT

private slots:
    // Each datagram reaches the handler whole, with the port it came from, on a thread of its own that
    // told its id before reading.
    void handsEachDatagramWithItsSender() {
        Received received;
        auto receiver = DatagramReceiver::start(QHostAddress::LocalHost, test::freeLoopbackPort(47731),
                                                received.handler(),
                                                [&](long threadId) { received.startedOn = threadId; });
        QVERIFY2(receiver.ok(), qPrintable(receiver.error()));
        QUdpSocket phone;
        QVERIFY(phone.bind(QHostAddress::LocalHost, 0));
        const QByteArray big(9000, 'x');
        phone.writeDatagram(QByteArrayLiteral("first"), QHostAddress::LocalHost, (*receiver)->port());
        phone.writeDatagram(QByteArray(), QHostAddress::LocalHost, (*receiver)->port());  // carries nothing
        phone.writeDatagram(big, QHostAddress::LocalHost, (*receiver)->port());
        QTRY_COMPARE(received.count(), qsizetype(2));
        QCOMPARE(received.datagrams, (QList<QByteArray>{QByteArrayLiteral("first"), big}));
        QCOMPARE(received.senderPorts, (QList<quint16>{phone.localPort(), phone.localPort()}));
        QVERIFY(received.startedOn.load() > 0);
        QCOMPARE(received.startedOn.load(), (*receiver)->threadId());
    }

    // A thread blocked in the socket ends at once when stopped, and the port is free again afterwards.
    void stopsWhileBlockedAndFreesThePort() {
        Received received;
        const quint16 port = test::freeLoopbackPort(47741);
        auto started = DatagramReceiver::start(QHostAddress::LocalHost, port, received.handler());
        QVERIFY(started.ok());
        std::unique_ptr<DatagramReceiver> receiver = std::move(started).value();
        QTRY_VERIFY(receiver->threadId() > 0);

        // Nobody else can take the lane's port while it is ours.
        QUdpSocket other;
        QVERIFY(!other.bind(QHostAddress::LocalHost, port));
        QVERIFY(!DatagramReceiver::start(QHostAddress::LocalHost, port, received.handler()).ok());

        receiver->requestStop();
        QVERIFY(receiver->isStopping());
        receiver.reset();  // waits for the thread and closes the socket
        QVERIFY(other.bind(QHostAddress::LocalHost, port));
        QCOMPARE(received.count(), qsizetype(0));
    }
};

QTEST_GUILESS_MAIN(tst_DatagramReceiver)
#include "tst_DatagramReceiver.moc"
