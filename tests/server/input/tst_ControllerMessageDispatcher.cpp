/*
 * Hands messages with a connection id to the message dispatcher and checks what comes out: calls
 * on the server target, screen texts, log lines and posted key events. Each test builds a fresh
 * Fixture, sets the connection state on the recording target, sends its messages and compares the
 * recorded lists, in which the order counts. The input path behind the dispatcher comes from
 * InputPathFixture, so a button press that wrongly passes a check shows up as a key event. Tests
 * that depend on time advance the fixture's clock themselves.
 */
#include <QTest>

#include "model/GamepadCustomization.h"
#include "server/input/ControllerMessageDispatchTarget.h"
#include "server/input/ControllerMessageDispatcher.h"
#include "server/input/InputPathFixture.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::testing;

// Both types serve as column types in the data tables below. The macro has to stand at global
// scope because it specialises a Qt template.
Q_DECLARE_METATYPE(tavelo::ControllerMessage)
Q_DECLARE_METATYPE(tavelo::ControllerMessageType)

namespace {

// The 7 reappears in the expected text "send pong 1234 to 7". The other id has to differ from it
// and from 0.
constexpr ConnectionId kRealtime = 7;
constexpr ConnectionId kOther = 8;

// The server side of the dispatcher: connection state set by the test, every call written down.
class RecordingTarget final : public ControllerMessageDispatchTarget {
public:
    ConnectionId realtimeConnection() const override { return realtime; }
    // With realtime set to 0 this answers true for connection 0 as well, so the test that uses
    // connection 0 relies on the dispatcher's own check.
    bool isPairedConnection(ConnectionId connection) const override {
        return paired && connection == realtime;
    }
    void handlePairingMessage(ConnectionId, const ControllerMessage& message) override {
        calls.append(u"pairing "_s + rawValue(message.type));
    }
    // Leaves the timestamp out, so the expected text does not depend on the clock.
    void applyClientActivity(ConnectionId, qint64) override { calls.append(u"activity"_s); }
    void recordHeartbeat(qint64 latency, ConnectionId) override {
        calls.append(QStringLiteral("latency %1").arg(latency));
    }
    void send(const ControllerMessage& message, ConnectionId connection) override {
        // The text covers type, timestamp and receiver. The whole message is kept in sent too, for
        // a test that compares the remaining fields.
        calls.append(QStringLiteral("send %1 %2 to %3")
                         .arg(rawValue(message.type))
                         .arg(message.timestamp)
                         .arg(connection));
        sent.push_back(message);
    }
    void sendGamepadCustomization() override { calls.append(u"send layout"_s); }
    void applyLayoutFromIPhone(std::optional<QUuid>, GamepadCustomizationPayload) override {
        calls.append(u"apply layout"_s);
    }
    void sendGamepadProfiles() override { calls.append(u"send profiles"_s); }
    void selectGamepadProfile(QUuid id) override {
        calls.append(u"select "_s + id.toString(QUuid::WithoutBraces));
    }
    void setDefaultGamepadProfile(QUuid id) override {
        calls.append(u"default "_s + id.toString(QUuid::WithoutBraces));
    }
    void launchAttachedApplication(std::optional<QUuid>) override { calls.append(u"launch"_s); }

    ConnectionId realtime = kRealtime;
    bool paired = true;
    // One list shared by the different calls, so a comparison also checks their order, for example
    // activity before send.
    QStringList calls;
    std::vector<ControllerMessage> sent;
};

// The base's members and target are constructed before dispatcher, which is built from them, and
// destroyed after it. Keep dispatcher last.
struct Fixture : InputPathFixture {
    RecordingTarget target;
    ControllerMessageDispatcher dispatcher{target, input, clock, delegate};

    ControllerMessage message(ControllerMessageType type, qint64 timestamp = 0) {
        ControllerMessage m;
        m.type = type;
        m.timestamp = timestamp;
        return m;
    }
};

const QUuid kProfile = QUuid::fromString(QStringLiteral("{0D5E2A9C-1111-4222-8333-444455556666}"));

}  // namespace

class tst_ControllerMessageDispatcher : public QObject {
    Q_OBJECT

private slots:
    void onlyTheRealtimeConnectionIsHeard() {
        Fixture f;
        f.bindKey(GameButton::jump, 36);
        // Jump is bound and the target reports itself paired, so the connection id is the one
        // reason for this press to be dropped.
        f.dispatcher.handleMessage(InputPathFixture::buttonMessage(GameButton::jump, ButtonPressState::down),
                                   kOther);
        // 0 stands for no realtime connection. Both ids are now 0, so comparing them would not be
        // enough to reject the message. An error is sent because it is shown even when unpaired
        // and would leave a trace on the screen.
        f.target.realtime = 0;
        f.dispatcher.handleMessage(f.message(ControllerMessageType::error), 0);
        QVERIFY(f.target.calls.isEmpty());
        QVERIFY(f.delegate.screen.isEmpty() && f.delegate.log.isEmpty());
        QCOMPARE(f.poster->events(), QStringList{});
    }

    // QtTest calls this first and then runs unpairedTraffic once per row; the column names must
    // match those in QFETCH and QTEST. In these rows the input types leave a log line, the
    // keep-alive and request types vanish without one, and hello and pairing_request go to the
    // pairing handler. None of them counts as activity.
    void unpairedTraffic_data() {
        QTest::addColumn<ControllerMessageType>("type");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("log");
        using T = ControllerMessageType;
        QTest::newRow("button") << T::button << QStringList{}
                                << QStringList{u"ignored_unpaired_message type=button"_s};
        QTest::newRow("element input") << T::elementInput << QStringList{}
                                       << QStringList{u"ignored_unpaired_message type=element_input"_s};
        QTest::newRow("pointer") << T::pointer << QStringList{}
                                 << QStringList{u"ignored_unpaired_message type=pointer"_s};
        QTest::newRow("analog") << T::gamepadAnalog << QStringList{}
                                << QStringList{u"ignored_unpaired_message type=gamepad_analog"_s};
        QTest::newRow("heartbeat") << T::heartbeat << QStringList{} << QStringList{};
        QTest::newRow("ping") << T::ping << QStringList{} << QStringList{};
        QTest::newRow("release all") << T::releaseAll << QStringList{} << QStringList{};
        QTest::newRow("profiles") << T::gamepadProfiles << QStringList{} << QStringList{};
        QTest::newRow("hello") << T::hello << QStringList{u"pairing hello"_s} << QStringList{};
        QTest::newRow("pairing request")
            << T::pairingRequest << QStringList{u"pairing pairing_request"_s} << QStringList{};
        QTest::newRow("pairing accepted from the phone")
            << T::pairingAccepted << QStringList{} << QStringList{};
    }
    void unpairedTraffic() {
        QFETCH(ControllerMessageType, type);
        Fixture f;
        f.target.paired = false;
        f.bindKey(GameButton::jump, 36);
        // Each row reuses a valid jump press and swaps its type. In the button row the message is
        // complete, so it would post a key if the pairing check let it through.
        ControllerMessage m = InputPathFixture::buttonMessage(GameButton::jump, ButtonPressState::down);
        m.type = type;
        f.dispatcher.handleMessage(m, kRealtime);
        QTEST(f.target.calls, "calls");
        QTEST(f.delegate.log, "log");
        QCOMPARE(f.poster->events(), QStringList{});
    }

    // Rows expect activity first and then the request's own call, or activity alone where there is
    // nothing to pass on. The log stays empty in all of them.
    void pairedRequestsReachTheirHandlers_data() {
        QTest::addColumn<ControllerMessage>("message");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("log");
        using T = ControllerMessageType;
        // Must equal the wall time of the fixture's clock, because the rows are built without a
        // Fixture: a heartbeat stamped now - 42 has to be recorded as latency 42.
        const qint64 now = 1'700'000'000'000;
        auto m = [](T type, qint64 timestamp = 0) {
            ControllerMessage message;
            message.type = type;
            message.timestamp = timestamp;
            return message;
        };
        QTest::newRow("ping answered by pong")
            << m(T::ping, 1234) << QStringList{u"activity"_s, u"send pong 1234 to 7"_s} << QStringList{};
        QTest::newRow("heartbeat 42 ms old")
            << m(T::heartbeat, now - 42) << QStringList{u"activity"_s, u"latency 42"_s} << QStringList{};
        // An age of 10,000 ms is too old to be recorded as a latency, and the pong row below gives
        // -5 ms, which is negative. Both messages still count as a sign of life.
        QTest::newRow("heartbeat 10 s old: activity only")
            << m(T::heartbeat, now - 10'000) << QStringList{u"activity"_s} << QStringList{};
        QTest::newRow("pong from the future: activity only")
            << m(T::pong, now + 5) << QStringList{u"activity"_s} << QStringList{};
        QTest::newRow("layout request")
            << m(T::gamepadCustomization) << QStringList{u"activity"_s, u"send layout"_s} << QStringList{};
        QTest::newRow("profiles") << m(T::gamepadProfiles) << QStringList{u"activity"_s, u"send profiles"_s}
                                  << QStringList{};
        // The row stores a copy, so setting the id afterwards does not change the row without one.
        ControllerMessage select = m(T::gamepadProfileSelection);
        QTest::newRow("selection without id") << select << QStringList{u"activity"_s} << QStringList{};
        select.gamepadProfileID = kProfile;
        QTest::newRow("selection") << select
                                   << QStringList{u"activity"_s,
                                                  u"select "_s + kProfile.toString(QUuid::WithoutBraces)}
                                   << QStringList{};
        ControllerMessage byDefault = m(T::gamepadDefaultProfile);
        byDefault.gamepadProfileID = kProfile;
        QTest::newRow("default from gamepadProfileID")
            << byDefault
            << QStringList{u"activity"_s, u"default "_s + kProfile.toString(QUuid::WithoutBraces)}
            << QStringList{};
        QTest::newRow("launch") << m(T::launchProfileTarget) << QStringList{u"activity"_s, u"launch"_s}
                                << QStringList{};
        // Nothing is held here, so the release leaves no log line.
        QTest::newRow("release all") << m(T::releaseAll) << QStringList{u"activity"_s} << QStringList{};
    }
    void pairedRequestsReachTheirHandlers() {
        QFETCH(ControllerMessage, message);
        Fixture f;
        f.dispatcher.handleMessage(message, kRealtime);
        QTEST(f.target.calls, "calls");
        QTEST(f.delegate.log, "log");
        // QTEST leaves the function on a mismatch, so sent has an entry by now. Comparing with a
        // fresh message shows that the pong carries its type and the echoed timestamp and nothing
        // else.
        if (message.type == ControllerMessageType::ping) {
            ControllerMessage pong;
            pong.type = ControllerMessageType::pong;
            pong.timestamp = 1234;
            QCOMPARE(f.target.sent.back(), pong);
        }
    }

    void errorsAreShownPairedOrNot() {
        Fixture f;
        f.target.paired = false;
        // This error has no text of its own, so the fallback "Client error" is shown.
        f.dispatcher.handleMessage(f.message(ControllerMessageType::error), kRealtime);
        ControllerMessage forged = f.message(ControllerMessageType::error);
        // The line break is removed rather than replaced by a space, which joins the words into
        // "badrelease_all" and keeps the text on one line.
        forged.message = QStringLiteral("bad\nrelease_all reason=forged");
        f.dispatcher.handleMessage(forged, kRealtime);
        QCOMPARE(f.delegate.screen,
                 (QStringList{u"now: Client error"_s, u"now: badrelease_all reason=forged"_s}));
    }

    // Traced in ms: the press at 0 reports activity, releaseAll at 25 does too although it follows
    // so soon, the press at 50 does not, and the release at 150 reports again. That makes two
    // calls, then three.
    void inputActivityIsThrottledOtherTrafficIsNot() {
        Fixture f;
        f.bindKey(GameButton::jump, 36);
        f.dispatcher.handleMessage(InputPathFixture::buttonMessage(GameButton::jump, ButtonPressState::down),
                                   kRealtime);
        f.advanceMs(25);
        f.dispatcher.handleMessage(f.message(ControllerMessageType::releaseAll), kRealtime);
        f.advanceMs(25);
        f.dispatcher.handleMessage(InputPathFixture::buttonMessage(GameButton::jump, ButtonPressState::down),
                                   kRealtime);
        QCOMPARE(f.target.calls, (QStringList{u"activity"_s, u"activity"_s}));
        f.advanceMs(100);
        f.dispatcher.handleMessage(InputPathFixture::buttonMessage(GameButton::jump, ButtonPressState::up),
                                   kRealtime);
        QCOMPARE(f.target.calls.size(), qsizetype(3));
        // Only the activity report is throttled; all four messages still act on the key. Key code
        // 36 comes out as Linux code 28, Enter. The first up is from releaseAll, which is also why
        // the second press is not refused as a duplicate.
        QCOMPARE(f.takeKeyEvents(),
                 (QStringList{u"key 28 down"_s, u"key 28 up"_s, u"key 28 down"_s, u"key 28 up"_s}));
    }

    void layoutFromThePhoneIsLoggedWithItsSetup() {
        Fixture f;
        // Static, so the table outlives each payload built from it. The functions are stubs, a
        // null JSON value and a comparison that is always true, because the recording target does
        // not look into the layout.
        static const GamepadCustomizationPayload::Operations operations{
            [](const GamepadCustomization&) { return QJsonValue(); },
            [](const GamepadCustomization&, const GamepadCustomization&) { return true; }};
        ControllerMessage m = f.message(ControllerMessageType::gamepadCustomization);
        m.gamepadCustomization =
            GamepadCustomizationPayload(std::make_shared<GamepadCustomization>(), operations);
        f.dispatcher.handleMessage(m, kRealtime);
        m.gamepadProfileID = kProfile;
        f.dispatcher.handleMessage(m, kRealtime);
        QCOMPARE(f.target.calls,
                 (QStringList{u"activity"_s, u"apply layout"_s, u"activity"_s, u"apply layout"_s}));
        // Without a profile id the log says "active". With one it prints the id in upper case,
        // whereas QUuid::toString gives lower case, so the expected text is written out here.
        QCOMPARE(
            f.delegate.log,
            (QStringList{
                u"gamepad_customization_updated source=iphone profile=active"_s,
                u"gamepad_customization_updated source=iphone profile=0D5E2A9C-1111-4222-8333-444455556666"_s}));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_ControllerMessageDispatcher)
#include "tst_ControllerMessageDispatcher.moc"
