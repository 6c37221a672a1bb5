/*
 * Exercises the JSON form of the runtime status record: which keys must be there, which may be
 * missing and which values are refused. Two builders supply the records, the busy one starting
 * from the idle one, and encodedObject turns a record into a QJsonObject that the tests inspect or
 * alter before decoding it again. The list of required keys serves both the writing and the
 * rejecting test. A new field therefore touches the builders, that list if it is required, and the
 * expected key counts.
 */
#include <QJsonDocument>
#include <QTest>
#include <limits>

#include "protocol/TaveloMacRuntimeStatus.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {

// Each key listed here must appear in an encoded idle record, and removing any single one must
// make decoding fail.
const QStringList kRequiredKeys{
    QStringLiteral("updatedAt"),
    QStringLiteral("statusText"),
    QStringLiteral("isRunning"),
    QStringLiteral("isClientConnected"),
    QStringLiteral("localURLs"),
    QStringLiteral("pairingCode"),
    QStringLiteral("isPairingPending"),
    QStringLiteral("clientName"),
    QStringLiteral("lastReceivedEvent"),
    QStringLiteral("pressedButtons"),
    QStringLiteral("missedButtonFrames"),
    QStringLiteral("ignoredButtonEdges"),
    QStringLiteral("recoveredButtonEdges"),
    QStringLiteral("accessibilityTrusted"),
    QStringLiteral("port"),
    QStringLiteral("activeGamepadProfileID"),
    QStringLiteral("defaultGamepadProfileID"),
};

// A record as the helper writes it while nothing is connected.
TaveloMacRuntimeStatus idleStatus() {
    // Required fields not assigned below, such as clientName, keep their defaults and are still
    // written.
    TaveloMacRuntimeStatus status;
    status.updatedAt = 1'767'225'600'000;
    status.statusText = QStringLiteral("Listening on port 8766 (8765 was unavailable)");
    status.isRunning = true;
    status.localURLs = {QStringLiteral("ws://192.168.1.20:8766")};
    // The code is text because of its leading zero; as a number it would come back as 48213.
    status.pairingCode = QStringLiteral("048213");
    status.lastReceivedEvent = QStringLiteral("Waiting for iPhone");
    status.port = 8766;
    status.activeGamepadProfileID = QUuid::fromString(QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
    // Both identifiers are equal here. The busy record makes them differ, so a decoder that mixed
    // them up would fail the round trip.
    status.defaultGamepadProfileID = status.activeGamepadProfileID;
    status.virtualGamepadActive = false;
    status.virtualGamepadAvailable = true;
    // An optional that holds an empty list is not the same as an empty optional: this one is
    // written as [], the other would leave the key out. The zeros below likewise count as present
    // values.
    status.virtualGamepadPressedButtons = std::vector<VirtualGamepadButton>{};
    status.virtualGamepadLeftStickX = 0;
    status.virtualGamepadLeftStickY = 0;
    status.virtualGamepadRightStickX = 0;
    status.virtualGamepadRightStickY = 0;
    status.virtualGamepadLeftTrigger = 0;
    status.virtualGamepadRightTrigger = 0;
    return status;
}

// The same helper with a phone connected, buttons held and every optional field present.
TaveloMacRuntimeStatus busyStatus() {
    TaveloMacRuntimeStatus status = idleStatus();
    status.isClientConnected = true;
    status.isPairingPending = true;
    status.pendingPairingClientName = QStringLiteral("Second Phone");
    status.clientName = QStringLiteral("Mia’s Phone");
    // 250 ms before updatedAt.
    status.lastHeartbeatMilliseconds = 1'767'225'599'750;
    status.estimatedLatencyMS = 4;
    status.pressedButtons = {GameButton::up, GameButton::jump, GameButton::custom8};
    // The largest qint64 lies far beyond 2^53, up to which a double holds every integer exactly,
    // so it survives only if the counter is handled as an integer throughout.
    status.missedButtonFrames = std::numeric_limits<qint64>::max();
    status.ignoredButtonEdges = 3;
    status.recoveredButtonEdges = 2;
    status.accessibilityTrusted = true;
    // The highest value a quint16 can hold; the rejecting test covers a port above it.
    status.port = 65535;
    status.defaultGamepadProfileID =
        QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000101"));
    ControllerClientDeviceInfo info;
    info.deviceName = QStringLiteral("Mia’s Phone");
    info.systemName = QStringLiteral("iOS");
    info.systemVersion = QStringLiteral("26.1");
    info.screenBoundsWidth = 402;
    info.screenBoundsHeight = 874;
    // The native size is the screen size times the scale: 402 * 3 = 1206 and 874 * 3 = 2622.
    info.nativeBoundsWidth = 1206;
    info.nativeBoundsHeight = 2622;
    info.scale = 3;
    info.nativeScale = 3;
    status.clientDeviceInfo = info;
    status.virtualGamepadActive = true;
    status.virtualGamepadLastError = QStringLiteral("Report was not accepted");
    status.virtualGamepadPressedButtons =
        std::vector{VirtualGamepadButton::south, VirtualGamepadButton::dpadLeft};
    // Takes one stick axis and one trigger to the ends -1 and 1, with a fraction on another axis;
    // the axes not named here keep the idle record's 0.
    status.virtualGamepadLeftStickX = -1;
    status.virtualGamepadRightStickY = 0.5;
    status.virtualGamepadRightTrigger = 1;
    return status;
}

// An encoding error gives an empty object, so in the writing test it shows up as a missing key or
// a wrong size.
QJsonObject encodedObject(const TaveloMacRuntimeStatus& status) {
    const Result<QByteArray> bytes = encodeJson(status);
    return bytes.ok() ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
}

}  // namespace

class tst_TaveloMacRuntimeStatus : public QObject {
    Q_OBJECT

private slots:
    void roundTripsIdleAndBusyRecords() {
        // The default-constructed record is included so that a record nobody has filled in can
        // also be written and read back.
        for (const TaveloMacRuntimeStatus& status : {idleStatus(), busyStatus(), TaveloMacRuntimeStatus{}}) {
            const Result<QByteArray> bytes = encodeJson(status);
            QVERIFY2(bytes.ok(), qPrintable(bytes.error()));
            const auto back = decodeJson<TaveloMacRuntimeStatus>(*bytes);
            QVERIFY2(back.ok(), qPrintable(back.error()));
            QVERIFY(*back == status);
        }
    }

    // An empty list is still written, absent optional values are left out.
    void writesRequiredKeysAlwaysAndOptionalOnesWhenPresent() {
        const QJsonObject idle = encodedObject(idleStatus());
        for (const QString& key : kRequiredKeys)
            QVERIFY2(idle.contains(key), qPrintable(key));
        QCOMPARE(idle.value(QStringLiteral("pressedButtons")), QJsonValue(QJsonArray()));
        QCOMPARE(idle.value(QStringLiteral("virtualGamepadPressedButtons")), QJsonValue(QJsonArray()));
        for (const char* absent :
             {"clientDeviceInfo", "pendingPairingClientName", "lastHeartbeatMilliseconds",
              "estimatedLatencyMS", "virtualGamepadLastError"})
            QVERIFY2(!idle.contains(QLatin1StringView(absent)), absent);
        // The 17 required keys plus the nine optional ones idleStatus sets: two flags, the button
        // list, four stick axes and two triggers.
        QCOMPARE(idle.size(), 17 + 9);
        // The identifier was given in lower case and is written in upper case.
        QCOMPARE(idle.value(QStringLiteral("activeGamepadProfileID")).toString(),
                 QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));

        const QJsonObject busy = encodedObject(busyStatus());
        // The 26 keys of the idle record plus the five that were checked as absent above.
        QCOMPARE(busy.size(), 31);
        QCOMPARE(busy.value(QStringLiteral("pressedButtons")).toArray(),
                 (QJsonArray{QStringLiteral("up"), QStringLiteral("jump"), QStringLiteral("custom8")}));
        QCOMPARE(busy.value(QStringLiteral("virtualGamepadPressedButtons")).toArray(),
                 (QJsonArray{QStringLiteral("south"), QStringLiteral("dpadLeft")}));
        // toInteger keeps the exact value; read through a double it would be rounded up to 2^63.
        QCOMPARE(busy.value(QStringLiteral("missedButtonFrames")).toInteger(),
                 std::numeric_limits<qint64>::max());
    }

    void readsRecordsWithoutOptionalKeys() {
        // Starts from a complete record and strips its nine optional keys, which leaves just the
        // 17 required ones.
        QJsonObject minimal = encodedObject(idleStatus());
        for (const char* key :
             {"virtualGamepadActive", "virtualGamepadAvailable", "virtualGamepadPressedButtons",
              "virtualGamepadLeftStickX", "virtualGamepadLeftStickY", "virtualGamepadRightStickX",
              "virtualGamepadRightStickY", "virtualGamepadLeftTrigger", "virtualGamepadRightTrigger"})
            minimal.remove(QLatin1StringView(key));
        // An explicit null must read like a missing key.
        minimal.insert(QStringLiteral("virtualGamepadLastError"), QJsonValue::Null);
        const auto status = decodeJsonValue<TaveloMacRuntimeStatus>(minimal);
        QVERIFY2(status.ok(), qPrintable(status.error()));
        QVERIFY(!status->virtualGamepadActive && !status->virtualGamepadPressedButtons &&
                !status->virtualGamepadLastError);
        QCOMPARE(status->port, quint16(8766));
    }

    void rejectsRecordsMissingARequiredKey() {
        const QJsonObject full = encodedObject(idleStatus());
        for (const QString& key : kRequiredKeys) {
            // A fresh copy each time, so that exactly one key is missing and the error can only
            // name that one.
            QJsonObject broken = full;
            broken.remove(key);
            const auto status = decodeJsonValue<TaveloMacRuntimeStatus>(broken);
            QVERIFY2(!status.ok(), qPrintable(key));
            QCOMPARE(status.error(), key + QStringLiteral(": required key is missing"));
        }
        QJsonObject badPort = full;
        // 70000 does not fit into 16 bits. It must be refused, not wrapped round to 70000 - 65536
        // = 4464.
        badPort.insert(QStringLiteral("port"), 70000);
        QVERIFY(!decodeJsonValue<TaveloMacRuntimeStatus>(badPort).ok());
        QJsonObject badButton = full;
        // One unknown button makes the whole record fail; it is not quietly dropped from the list.
        badButton.insert(QStringLiteral("pressedButtons"), QJsonArray{QStringLiteral("A")});
        QVERIFY(!decodeJsonValue<TaveloMacRuntimeStatus>(badButton).ok());
    }

    // JSON has no NaN, and Qt would write null in its place, which reads back as an absent value.
    // Encoding fails instead and names the field.
    void nonFiniteValueIsNotWritten() {
        TaveloMacRuntimeStatus status = idleStatus();
        status.virtualGamepadLeftTrigger = std::numeric_limits<double>::quiet_NaN();
        const Result<QByteArray> bytes = encodeJson(status);
        QVERIFY(!bytes.ok());
        QCOMPARE(bytes.error(), QStringLiteral("virtualGamepadLeftTrigger: not a finite number"));
    }
};

QTEST_GUILESS_MAIN(tst_TaveloMacRuntimeStatus)
#include "tst_TaveloMacRuntimeStatus.moc"
