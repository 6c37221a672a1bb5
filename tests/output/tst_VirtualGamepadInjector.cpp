/*
 * Checks the virtual gamepad from its report bytes up to its device lifecycle. The injector holds
 * one state of buttons, sticks and triggers, creates its device through a factory on first need,
 * and sends the full state as a 10-byte report after a change. Most lifecycle tests use a real
 * uhid device whose other end is a socket, so the events have to be read in the order they were
 * written. Others use a recording device or a factory that fails. The last slot shows that a lock
 * keeps concurrent writers from mixing their messages.
 */
#include <QTest>
#include <limits>

#include "output/RecordingHidDevice.h"
#include "output/VirtualGamepadInjector.h"
#include "output/linux/UhidGamepadDevice.h"
#include "support/UhidPeer.h"

using namespace tavelo;

namespace {

using B = VirtualGamepadButton;
using ButtonSet = std::set<VirtualGamepadButton>;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

QByteArray hex(const VirtualGamepadInjector::Report& report) {
    return QByteArray(reinterpret_cast<const char*>(report.data()), qsizetype(report.size())).toHex(' ');
}

// The report bytes of an UHID_INPUT2 event (after the 4-byte type and 2-byte size).
QByteArray reportOf(const QByteArray& event) {
    // Returns a readable text for any other event, so a failed comparison shows which event type
    // arrived instead of a meaningless slice of bytes.
    if (eventType(event) != UHID_INPUT2)
        return "not a report: " + event.left(4).toHex();
    return event.mid(6).toHex(' ');
}

// An injector whose devices are real uhid devices over a socketpair: each creation takes a fresh pair and
// the test reads the stream from `peer`.
struct Fixture {
    // Declared before the injector and so destroyed after it: the device can still write to a live
    // stream while the injector is being torn down.
    std::unique_ptr<UhidPeer> peer;
    int creations = 0;
    // The factory captures this, so a Fixture must stay where it was built; a copy or move would
    // leave the lambda pointing at the old object.
    VirtualGamepadInjector injector{[this]() -> Result<std::unique_ptr<VirtualHidDevice>> {
        ++creations;
        // Each creation replaces the previous peer, so events left unread on the old stream are
        // lost.
        peer = std::make_unique<UhidPeer>();
        UhidGamepadDevice::Configuration configuration;
        configuration.vendorId = VirtualGamepadInjector::defaultVendorId;
        configuration.reportDescriptor = VirtualGamepadInjector::reportDescriptor();
        // Uses the socket end in place of the uhid device node, so the test needs neither the
        // kernel module nor permissions.
        auto device = UhidGamepadDevice::adopt(peer->takeDeviceEnd(), configuration);
        if (!device)
            return fail(device.error());
        return std::unique_ptr<VirtualHidDevice>(std::move(device).value());
    }};
};

}  // namespace

Q_DECLARE_METATYPE(ButtonSet)

class tst_VirtualGamepadInjector : public QObject {
    Q_OBJECT

private slots:
    void descriptorDeclaresAnEightWayHat() {
        const auto descriptor = VirtualGamepadInjector::reportDescriptor();
        const QByteArray text =
            QByteArray(reinterpret_cast<const char*>(descriptor.data()), qsizetype(descriptor.size()))
                .toHex(' ');
        // Button usages chosen per bit for Linux's gamepad codes, then three padding bits; the hat; the
        // sticks on X, Y, Rx, Ry; the triggers on Z and Rz. tst_KernelDevices checks what Linux makes of it.
        QCOMPARE(text, QByteArray(
                           "05 01 09 05 a1 01 85 01 05 09 "
                           "09 01 09 02 09 05 09 04 09 07 09 08 09 09 09 0a 09 0b 09 0c 09 0d 09 0e 09 0f "
                           "15 00 25 01 75 01 95 0d 81 02 75 01 95 03 81 03 "
                           "05 01 09 39 15 00 25 07 35 00 46 3b 01 65 14 75 04 95 01 81 42 75 04 95 01 81 03 "
                           "09 30 09 31 09 33 09 34 15 81 25 7f 75 08 95 04 81 02 "
                           "09 32 09 35 15 00 26 ff 00 75 08 95 02 81 02 c0"));
        // The kernel is told the descriptor's length at creation, so the count is pinned along
        // with the bytes.
        QCOMPARE(descriptor.size(), std::size_t(113));
    }

    void hatValue_data() {
        QTest::addColumn<ButtonSet>("buttons");
        QTest::addColumn<int>("hat");
        QTest::newRow("none") << ButtonSet{} << 8;
        // Values run clockwise in steps of 45 degrees, from 0 for up to 7 for up left, and 8
        // stands for no direction.
        QTest::newRow("up") << ButtonSet{B::dpadUp} << 0;
        QTest::newRow("up right") << ButtonSet{B::dpadUp, B::dpadRight} << 1;
        QTest::newRow("right") << ButtonSet{B::dpadRight} << 2;
        QTest::newRow("down right") << ButtonSet{B::dpadDown, B::dpadRight} << 3;
        QTest::newRow("down") << ButtonSet{B::dpadDown} << 4;
        QTest::newRow("down left") << ButtonSet{B::dpadDown, B::dpadLeft} << 5;
        QTest::newRow("left") << ButtonSet{B::dpadLeft} << 6;
        QTest::newRow("up left") << ButtonSet{B::dpadUp, B::dpadLeft} << 7;
        // Three directions are not reduced to the one left over when left and right cancel; the
        // hat goes to rest instead.
        QTest::newRow("up, left and right") << ButtonSet{B::dpadUp, B::dpadLeft, B::dpadRight} << 8;
        // Opposite directions give rest, and the south button in the set has no influence on the
        // hat.
        QTest::newRow("up and down") << ButtonSet{B::dpadUp, B::dpadDown, B::south} << 8;
        QTest::newRow("face buttons only") << ButtonSet{B::south, B::home} << 8;
    }
    void hatValue() {
        QFETCH(ButtonSet, buttons);
        QTEST(int(VirtualGamepadInjector::hatValue(buttons)), "hat");
    }

    void axisAndTriggerBytes_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("trigger");
        // 0.5 * 127 = 63.5 and 0.5 * 255 = 127.5, and both round away from zero to 64 and 128.
        QTest::newRow("half") << 0.5 << 64 << 128;
        QTest::newRow("minus half") << -0.5 << -64 << 0;
        QTest::newRow("full") << 1.0 << 127 << 255;
        // The axis range is symmetric, -127 to 127, so full left and full right are equally
        // strong. It also matches the logical range that the descriptor declares.
        QTest::newRow("minus full is never -128") << -1.0 << -127 << 0;
        QTest::newRow("beyond") << 7.0 << 127 << 255;
        QTest::newRow("far below") << -7.0 << -127 << 0;
        QTest::newRow("tiny") << 0.001 << 0 << 0;
        // Non-finite input ends at the lower limit of each range, -127 for an axis and 0 for a
        // trigger.
        QTest::newRow("NaN") << notANumber << -127 << 0;
        QTest::newRow("infinity") << infinity << -127 << 0;
    }
    void axisAndTriggerBytes() {
        QFETCH(double, value);
        QTEST(int(VirtualGamepadInjector::axisByte(value)), "axis");
        QTEST(int(VirtualGamepadInjector::triggerByte(value)), "trigger");
    }

    void reportBytes() {
        VirtualGamepadInjector::State state;
        state.buttons = {B::south, B::dpadUp};
        // The bytes are the report id, two button bytes with the low byte first, the hat, four
        // stick axes and two triggers. South is bit 0, hence 01, and D-pad up is hat value 0.
        QCOMPARE(hex(VirtualGamepadInjector::makeInputReport(state)),
                 QByteArray("01 01 00 00 00 00 00 00 00 00"));

        // Every face button: bits 0 to 12 only; the D-pad stays in the hat.
        for (B button : allCases<B>())
            state.buttons.insert(button);
        state.leftStickX = 0.5;
        state.leftStickY = -0.5;
        state.rightStickX = 1;
        state.rightStickY = -1;
        state.leftTrigger = 0.5;
        state.rightTrigger = 1;
        // Thirteen buttons fill ff and 1f, and all four directions together give hat 8. The axes
        // are signed bytes: 40 is 64, c0 is -64, 7f is 127 and 81 is -127. The triggers are
        // unsigned, 80 for half and ff for full.
        QCOMPARE(hex(VirtualGamepadInjector::makeInputReport(state)),
                 QByteArray("01 ff 1f 08 40 c0 7f 81 80 ff"));
    }

    void lifecycleOverUhid() {
        Fixture f;
        // Nothing exists until it is needed; a reset creates nothing.
        f.injector.reset();
        // Before any device exists the status says available but not active, since nothing has
        // been refused yet.
        QCOMPARE(f.creations, 0);
        QVERIFY(f.injector.status().isAvailable);
        QVERIFY(!f.injector.status().isActive);

        f.injector.setStick(VirtualGamepadStick::left, 0.5, notANumber);
        // The first stick change creates the device and leaves three events to read: the creation,
        // a report of the state at rest, then a report with the change.
        QCOMPARE(f.creations, 1);
        QCOMPARE(eventType(f.peer->next()), quint32(UHID_CREATE2));
        QCOMPARE(reportOf(f.peer->next()),
                 QByteArray("01 00 00 08 00 00 00 00 00 00"));  // the state at creation
        // 0.5 becomes 40, and the NaN on Y becomes 81, which is -127.
        QCOMPARE(reportOf(f.peer->next()), QByteArray("01 00 00 08 40 81 00 00 00 00"));

        {
            // The block holds the lock across several edits so that they go out as one report, and
            // releases it before the injector is called again.
            auto locked = f.injector.lock();
            // Has to come before the edits: it makes sure a device exists and returns false when
            // none could be created.
            QVERIFY(locked.startIfNeeded());
            locked.state().buttons.insert(B::east);
            locked.state().buttons.insert(B::dpadLeft);
            locked.sendReport();
        }
        // East is bit 1, giving 02, and D-pad left gives hat 6. The stick bytes are unchanged
        // because a report carries the whole state.
        QCOMPARE(reportOf(f.peer->next()), QByteArray("01 02 00 06 40 81 00 00 00 00"));

        f.injector.setTrigger(VirtualGamepadTrigger::right, infinity);
        f.injector.setTrigger(VirtualGamepadTrigger::left, 2);
        // The infinite trigger value was stored as 0, so this report equals the one before. It is
        // sent all the same and has to be read before the next.
        QCOMPARE(reportOf(f.peer->next()), QByteArray("01 02 00 06 40 81 00 00 00 00"));
        QCOMPARE(reportOf(f.peer->next()), QByteArray("01 02 00 06 40 81 00 00 ff 00"));

        auto status = f.injector.status();
        QVERIFY(status.isActive);
        // Buttons are listed in enumeration order, with the D-pad buttons included although they
        // travel in the hat.
        QCOMPARE(status.pressedButtons, (std::vector<B>{B::east, B::dpadLeft}));
        // The status shows the stored, limited values and not the arguments: NaN became -1 and the
        // trigger value 2 became 1.
        QCOMPARE(status.leftStickY, -1.0);
        QCOMPARE(status.leftTrigger, 1.0);
        QCOMPARE(status.rightTrigger, 0.0);

        // Reset sends a report at rest but keeps the device, unlike stop, which destroys it.
        f.injector.reset();
        QCOMPARE(reportOf(f.peer->next()), QByteArray("01 00 00 08 00 00 00 00 00 00"));

        f.injector.setStick(VirtualGamepadStick::right, 1, 1);
        // Reads away the stick's report, so that the next event on the stream is the one stop()
        // causes.
        f.peer->next();
        f.injector.stop();
        QCOMPARE(eventType(f.peer->next()), quint32(UHID_DESTROY));
        status = f.injector.status();
        QVERIFY(!status.isActive);
        QVERIFY(status.isAvailable);
        QVERIFY(status.pressedButtons.empty());
        QCOMPARE(status.rightStickX, 0.0);

        // The next need makes a new device.
        f.injector.setTrigger(VirtualGamepadTrigger::left, 0.5);
        QCOMPARE(f.creations, 2);
    }

    void refusedCreationStoresNothing() {
        // The path does not exist, so opening the device fails in the same way on any machine.
        VirtualGamepadInjector injector(
            VirtualGamepadInjector::uhidDeviceFactory(0x1209, "/nonexistent/uhid"));
        // A change without a device is dropped, not kept for later; otherwise a stale deflection
        // would appear once a device could be created.
        injector.setStick(VirtualGamepadStick::left, 0.7, 0.7);
        injector.setTrigger(VirtualGamepadTrigger::right, 0.7);
        {
            auto locked = injector.lock();
            QVERIFY(!locked.startIfNeeded());
        }
        const auto status = injector.status();
        QVERIFY(!status.isAvailable);
        QVERIFY(!status.isActive);
        QCOMPARE(status.leftStickX, 0.0);
        QCOMPARE(status.rightTrigger, 0.0);
        QVERIFY(status.lastError);
        // The message has to tell the user what to do, so the test looks for the advice and not
        // for the full text.
        QVERIFY2(status.lastError->contains(QLatin1String("Load the uhid module")),
                 qPrintable(*status.lastError));
        QVERIFY(!status.lastError->contains(QLatin1String("entitlement")));
        injector.stop();
        QVERIFY(injector.status().lastError);  // stop keeps the error
    }

    void rejectedReportKeepsTheChange() {
        Fixture f;
        f.injector.setTrigger(VirtualGamepadTrigger::left, 0.25);
        for (int i = 0; i < 3; ++i)
            f.peer->next();  // create and two reports, so the close reads as EPIPE
        // With the peer closed, the next write fails. The earlier events were read first, because
        // unread data could lead to a different error code.
        f.peer->closePeer();
        f.injector.setTrigger(VirtualGamepadTrigger::left, 0.5);
        const auto status = f.injector.status();
        // The new value is kept although its report was lost. The device still counts as active,
        // so the next report, which carries the full state, can make up for it.
        QCOMPARE(status.leftTrigger, 0.5);
        QVERIFY(status.isActive);
        QVERIFY(status.isAvailable);
        QCOMPARE(status.lastError,
                 std::optional(QStringLiteral("uhid report dispatch failed: 0x20")));  // EPIPE
    }

    void recordingDeviceForOtherTests() {
        // The test and the device share the journal, so it stays readable after stop() has
        // destroyed the device.
        auto journal = std::make_shared<RecordingHidDevice::Journal>();
        journal->setCreationFailure(QStringLiteral("refused"));
        VirtualGamepadInjector injector(RecordingHidDevice::factory(journal));
        injector.setTrigger(VirtualGamepadTrigger::left, 1);
        QVERIFY(!injector.status().isAvailable);
        journal->setCreationFailure({});
        // The same call retries the creation, since an earlier refusal does not block later
        // attempts.
        injector.setTrigger(VirtualGamepadTrigger::left, 1);
        QVERIFY(injector.status().isAvailable);  // a successful creation clears the error
        QVERIFY(!injector.status().lastError);
        // From here reports fail with error 5, but the journal still records them, so the report
        // from reset() appears in the list below.
        journal->setReportError(5);
        injector.reset();
        injector.stop();
        // The refused attempt left no entry, so there is a single create. The reports after it are
        // the state at creation, the full trigger as ff, and the rest state from reset().
        QCOMPARE(
            journal->events(),
            (QStringList{QStringLiteral("create"), QStringLiteral("report 01 00 00 08 00 00 00 00 00 00"),
                         QStringLiteral("report 01 00 00 08 00 00 00 00 ff 00"),
                         QStringLiteral("report 01 00 00 08 00 00 00 00 00 00"), QStringLiteral("destroy")}));
        // The error outlasts stop(), so the cause can still be read once the device is gone.
        QCOMPARE(injector.status().lastError,
                 std::optional(QStringLiteral("uhid report dispatch failed: 0x5")));
    }

    void statusJson() {
        VirtualGamepadInjector::Status status;
        status.pressedButtons = {B::south, B::dpadUp};
        status.leftTrigger = 0.5;
        const QByteArray text = *json::encodeJson(status);
        // An absent error is left out of the text altogether, and the round trip below shows that
        // decoding accepts the missing field.
        QVERIFY(!text.contains("lastError"));
        QVERIFY(text.contains(R"("pressedButtons":["south","dpadUp"])"));
        QCOMPARE(*json::decodeJson<VirtualGamepadInjector::Status>(text), status);
        // Repeats the round trip with the optional field present, which takes the other path
        // through encoding and decoding.
        status.lastError = QStringLiteral("x");
        QCOMPARE(*json::decodeJson<VirtualGamepadInjector::Status>(*json::encodeJson(status)), status);
    }

    void concurrentCallersAreSerialised() {
        Fixture f;
        // Creating the device before the threads start matters: the factory assigns peer, and
        // doing that while the reader uses it would be a data race.
        f.injector.setTrigger(VirtualGamepadTrigger::left, 0.1);  // create, its report, the trigger's report
        // Drain the stream while writing so a full socket buffer cannot stall the writers.
        QList<quint32> types;
        // Reads exactly 3 events from the call above plus 200 from each of the two writers, 403 in
        // all. Too high a count would leave it waiting for an event that is not coming.
        std::thread reader([&] {
            for (int i = 0; i < 403; ++i)
                types.append(eventType(f.peer->next()));
        });
        std::thread other([&] {
            for (int i = 0; i < 200; ++i)
                f.injector.setStick(VirtualGamepadStick::right, 0.5, -0.5);
        });
        for (int i = 0; i < 200; ++i) {
            // The lock is taken anew in each round and released at its end, which gives the other
            // thread a chance to get in between reports.
            auto locked = f.injector.lock();
            locked.startIfNeeded();
            locked.state().buttons.insert(B::north);
            locked.sendReport();
        }
        // Both threads are joined before the checks, because types is filled by the reader without
        // any lock of its own.
        other.join();
        reader.join();
        QCOMPARE(f.creations, 1);
        // Every message on the stream is a whole event.
        QCOMPARE(types.size(), 403);
        QCOMPARE(types.front(), quint32(UHID_CREATE2));
        // All events but the creation are reports, 403 - 1 = 402. Interleaved writes would break
        // the event boundaries and show up here as wrong types.
        QCOMPARE(types.count(quint32(UHID_INPUT2)), 402);
    }
};

QTEST_GUILESS_MAIN(tst_VirtualGamepadInjector)
#include "tst_VirtualGamepadInjector.moc"
