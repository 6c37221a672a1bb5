/*
 * Checks, byte for byte, the messages that a virtual gamepad exchanges over the Linux uhid
 * protocol. A UhidPeer takes the kernel's side: the device adopts one end of the connection, and
 * the test reads events from the other end or sends requests into it. Adopting the descriptor
 * writes a UHID_CREATE2 event ahead of other traffic, so a test that looks at later events has to
 * read that one first. The expected hex strings hold their integers in little-endian order.
 */
#include <QTest>
#include <cstddef>

#include "output/VirtualGamepadInjector.h"
#include "output/linux/UhidGamepadDevice.h"
#include "support/UhidPeer.h"

using namespace tavelo;

namespace {

QByteArray bytes(const void* data, std::size_t size) {
    return QByteArray(static_cast<const char*>(data), qsizetype(size));
}

// createWritesCreate2 passes its own vendor, so a match there proves that the number comes from
// the configuration and is not fixed in the device.
UhidGamepadDevice::Configuration configuration(quint32 vendor = 0x1209) {
    UhidGamepadDevice::Configuration c;
    c.vendorId = vendor;
    c.reportDescriptor = VirtualGamepadInjector::reportDescriptor();
    return c;
}

}  // namespace

class tst_UhidGamepadDevice : public QObject {
    Q_OBJECT

private slots:
    void createWritesCreate2() {
        UhidPeer peer;
        auto device = UhidGamepadDevice::adopt(peer.takeDeviceEnd(), configuration(0xBEEF));
        QVERIFY2(device.ok(), qPrintable(device.error()));
        const QByteArray create = peer.next();

        const auto descriptor = VirtualGamepadInjector::reportDescriptor();
        // Zeroed first, so the fields not set below must be zero in the real event too, and the
        // two strings get their terminating null.
        uhid_event expected{};
        expected.type = UHID_CREATE2;
        std::memcpy(expected.u.create2.name, "Tavelo Virtual Gamepad", 22);
        std::memcpy(expected.u.create2.uniq, "Tavelo-Gamepad-1", 16);
        expected.u.create2.rd_size = quint16(descriptor.size());
        expected.u.create2.bus = BUS_VIRTUAL;
        expected.u.create2.vendor = 0xBEEF;
        expected.u.create2.product = 0x5158;
        expected.u.create2.version = 1;
        std::memcpy(expected.u.create2.rd_data, descriptor.data(), descriptor.size());
        // The event ends right after the descriptor instead of filling the whole union: 4 bytes of
        // type, 276 bytes of fixed fields, then the descriptor.
        const std::size_t size =
            offsetof(uhid_event, u) + offsetof(uhid_create2_req, rd_data) + descriptor.size();
        QCOMPARE(create.toHex(), bytes(&expected, size).toHex());
    }

    void reportsAndDestroy() {
        UhidPeer peer;
        {
            // The inner scope destroys the device while the peer is still open, so the farewell
            // event can be read below.
            auto device = UhidGamepadDevice::adopt(peer.takeDeviceEnd(), configuration());
            QVERIFY(device.ok());
            QCOMPARE(eventType(peer.next()), quint32(UHID_CREATE2));
            const quint8 report[10] = {0x01, 0x01, 0x00, 0x00, 0x7F, 0x81, 0x00, 0x00, 0xFF, 0x00};
            QCOMPARE((*device)->sendInputReport(report), 0);
            // type (UHID_INPUT2 = 12), size 10, then the report.
            QCOMPARE(peer.next().toHex(' '), QByteArray("0c 00 00 00 0a 00 01 01 00 00 7f 81 00 00 ff 00"));
        }
        QCOMPARE(peer.next().toHex(' '), QByteArray("01 00 00 00"));  // UHID_DESTROY
    }

    void answersGetAndSetReport() {
        UhidPeer peer;
        auto device = UhidGamepadDevice::adopt(peer.takeDeviceEnd(), configuration());
        QVERIFY(device.ok());
        peer.next();  // CREATE2

        uhid_event request{};
        request.type = UHID_GET_REPORT;
        // Four different bytes, so a truncated or reordered id would show up in the reply.
        request.u.get_report.id = 0x01020304;
        request.u.get_report.rnum = 1;
        request.u.get_report.rtype = UHID_INPUT_REPORT;
        peer.send(request, offsetof(uhid_event, u) + sizeof(uhid_get_report_req));
        // UHID_GET_REPORT_REPLY (10): same id, no error, ten zero bytes.
        QCOMPARE(peer.next().toHex(' '),
                 QByteArray("0a 00 00 00 04 03 02 01 00 00 0a 00 00 00 00 00 00 00 00 00 00 00"));

        uhid_event set{};
        set.type = UHID_SET_REPORT;
        set.u.set_report.id = 77;
        set.u.set_report.rnum = 1;
        set.u.set_report.rtype = UHID_FEATURE_REPORT;
        set.u.set_report.size = 2;
        set.u.set_report.data[0] = 0xAA;
        // 14 bytes in all: 4 of type, 8 of request header and the 2 data bytes that the size field
        // announces.
        peer.send(set, offsetof(uhid_event, u) + offsetof(uhid_set_report_req, data) + 2);
        // UHID_SET_REPORT_REPLY (14): same id, no error.
        QCOMPARE(peer.next().toHex(' '), QByteArray("0e 00 00 00 4d 00 00 00 00 00"));

        // Events that need no answer get none; a short or unknown event breaks nothing.
        uhid_event open{};
        open.type = UHID_OPEN;
        // Four bytes hold the event type and nothing after it.
        peer.send(open, 4);
        uhid_event unknown{};
        unknown.type = 0xFFFF;
        peer.send(unknown, 4);
        // This request works as a fence: if either event above had been answered, that answer
        // would be read before this reply.
        peer.send(request, offsetof(uhid_event, u) + sizeof(uhid_get_report_req));
        QCOMPARE(eventType(peer.next()), quint32(UHID_GET_REPORT_REPLY));
        QVERIFY(!peer.hasMore());
    }

    void peerGoingAwayIsSurvived() {
        UhidPeer peer;
        auto device = UhidGamepadDevice::adopt(peer.takeDeviceEnd(), configuration());
        QVERIFY(device.ok());
        peer.closePeer();
        const quint8 report[10] = {1};
        QVERIFY((*device)->sendInputReport(report) != 0);  // a failure code, not SIGPIPE
        // The destructor still stops the reader thread and closes the descriptor.
    }

    void failuresAreReadable() {
        const auto missing = UhidGamepadDevice::create(configuration(), "/nonexistent/uhid");
        QVERIFY(!missing.ok());
        QVERIFY(missing.error().contains(QLatin1String("/nonexistent/uhid")));

        UhidPeer peer;
        // Closed before the device exists, so the very first write, the create event, is the one
        // that fails.
        peer.closePeer();
        const auto refused = UhidGamepadDevice::adopt(peer.takeDeviceEnd(), configuration());
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error().contains(QLatin1String("creating the uhid device failed")),
                 qPrintable(refused.error()));
    }
};

QTEST_GUILESS_MAIN(tst_UhidGamepadDevice)
#include "tst_UhidGamepadDevice.moc"
