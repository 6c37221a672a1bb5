/*
 * Drives the controller server end to end: phones played by ScriptedPhone connect to a Helper's
 * server, and what they receive is compared with the server's status text, log events, runtime
 * status and keychain. A slot builds its own Helper, so pairings, codes and setups do not carry
 * over from one test to the next. The usual order is to start listening, read the port the server
 * really got, connect a phone and pair it. Replies, disconnections and bus commands arrive through
 * the event loop, so tests wait for them and compare directly only what has settled by then.
 */
#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "model/GamepadCustomizationPayloadCoding.h"
#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "platform/FakeServiceAdvertiser.h"
#include "platform/InMemoryKeychainItem.h"
#include "platform/MainQueue.h"
#include "platform/SessionBusNotificationCenter.h"
#include "protocol/ControllerWireCodec.h"
#include "server/MacControllerServer.h"
#include "server/transport/RuntimeStatusWriter.h"
#include "support/HelperUnderTest.h"
#include "support/MacControllerServerTestAccess.h"
#include "support/SampleSetups.h"
#include "support/ScriptedPhone.h"
#include "support/ServerTestSupport.h"

using namespace tavelo;
using tavelo::test::Helper;
using Access = tavelo::MacControllerServerTestAccess;
using tavelo::test::pairWithCode;
using tavelo::test::ScriptedPhone;

// Qt Test runs the private slots as tests, except the names it reserves: initTestCase runs before
// the others, and a slot ending in _data supplies rows to the test it is named after. State is
// kept in locals, with the Helper declared before the phones, so that the phones are destroyed
// while the server still exists.
class tst_PhoneSession : public QObject {
    Q_OBJECT

private slots:
    // A skip here skips every test in the class, not just this slot, so a machine without a
    // session bus reports a skip rather than a row of failures.
    void initTestCase() {
        if (!SessionBusNotificationCenter::isAvailable())
            QSKIP("no session bus");
    }

    void listensOnThePreferredPortAndPublishesIt() {
        Helper helper;
        // Port 0 would ask the system for an arbitrary free port, and the comparisons below could
        // then not show that a preference was honoured.
        QVERIFY(helper.preferredPort != 0);
        QVERIFY(helper.startListening());
        QCOMPARE(helper.server->port(), helper.preferredPort);
        QCOMPARE(helper.server->statusText(), helper.listeningText());
        QCOMPARE(helper.server->localURLs(),
                 QStringList{QStringLiteral("ws://127.0.0.1:%1").arg(helper.preferredPort)});
        QVERIFY(helper.advertiser.advertised());
        QCOMPARE(helper.advertiser.advertised()->port, helper.preferredPort);
        QCOMPARE(helper.advertiser.advertised()->name, QStringLiteral("Tavelo on Test Desk"));
        // Read once into a local, so the checks that follow look at the same snapshot and the
        // optional is tested before it is used.
        const std::optional<TaveloMacRuntimeStatus> status = helper.runtimeStatus();
        QVERIFY(status);
        QVERIFY(status->isRunning);
        QCOMPARE(status->port, helper.preferredPort);
        QVERIFY(helper.logEvents().contains(
            QStringLiteral("listener ready port=%1 urls=[\"ws://127.0.0.1:%1\"]").arg(helper.preferredPort)));
    }

    void fallsBackOnceWhenThePreferredPortIsTaken() {
        Helper helper;
        // Holds the preferred port on the loopback address until the test ends, so the server
        // cannot bind it at any point. It has to be listening before startListening runs.
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, helper.preferredPort));
        QVERIFY(helper.startListening());
        const quint16 actual = helper.server->port();
        // Both halves are needed: a port other than 0 shows that the server is listening, and one
        // different from the preferred port shows that it moved.
        QVERIFY(actual != 0 && actual != helper.preferredPort);
        QCOMPARE(helper.server->statusText(), QStringLiteral("Listening on port %1 (%2 was unavailable)")
                                                  .arg(actual)
                                                  .arg(helper.preferredPort));
        QCOMPARE(helper.server->localURLs(), QStringList{QStringLiteral("ws://127.0.0.1:%1").arg(actual)});
        QCOMPARE(helper.advertiser.advertised()->port, actual);
        // A phone finds the helper on the fallback port.
        ScriptedPhone phone(actual);
        QVERIFY(pairWithCode(helper, phone));
    }

    void aStartThatFailsStopsBeforeItSaysWhy() {
        Helper helper;
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, helper.preferredPort));
        // With false as the second argument the taken port ends the start in failure, where the
        // test above ends up on another port.
        helper.server->start(helper.preferredPort, false);
        QTRY_VERIFY(!helper.server->isRunning());
        const QString status = helper.server->statusText();
        QVERIFY2(status.startsWith(QLatin1String("Failed to start: ")), qPrintable(status));
        // Cuts the prefix off so the bare reason can be looked up in the log. A status of "Failed
        // to start: X" gives X, and the log must then hold "server stopped status=Failed to start:
        // X" followed by "server failed error=X".
        const QString error = status.mid(QStringLiteral("Failed to start: ").size());
        const QStringList events = helper.logEvents();
        const qsizetype stopped = events.indexOf(QStringLiteral("server stopped status=") + status);
        const qsizetype failed = events.indexOf(QStringLiteral("server failed error=") + error);
        // indexOf gives -1 for an entry that is absent. Without the first condition a missing stop
        // entry (-1) and a failure entry at index 0 would satisfy failed == stopped + 1. The
        // entries must be neighbours in this order, and the whole log is printed if they are not.
        QVERIFY2(stopped >= 0 && failed == stopped + 1, qPrintable(events.join(u'\n')));
    }

    // The sockets come from a module the helper loads at its first start; one it cannot load is a failed
    // start that says why, and the next start tries again.
    void aStartWithoutSocketsFailsAndSaysWhy() {
        // Declared before the helper because the lambda handed to the helper keeps a reference to
        // it, so it must outlive the helper.
        int attempts = 0;
        // The lambda stands in for the creation of the transport and returns a failure where a
        // PhoneTransport would be. No real socket is involved, so the error text is known exactly.
        Helper helper(47851, nullptr, test::ServerClock::manual, [&attempts](const PhoneTransportSettings&) {
            ++attempts;
            return Result<std::unique_ptr<PhoneTransport>>(fail(QStringLiteral("no sockets here")));
        });
        for (int start = 1; start <= 2; ++start) {
            helper.server->start(helper.preferredPort, true);
            QTRY_VERIFY(!helper.server->isRunning());
            QCOMPARE(helper.server->statusText(), QStringLiteral("Failed to start: no sockets here"));
            // Exactly one attempt per start: the first failure is not remembered in place of a
            // second try, and one start does not try twice. The count is therefore 1 after the
            // first round and 2 after the second.
            QCOMPARE(attempts, start);
        }
        QVERIFY(helper.logEvents().contains(QStringLiteral("server failed error=no sockets here")));
    }

    // The tick runs from the start, so access granted while no phone is paired shows without Check Again.
    void inputAccessGrantedWhileUnpairedIsPickedUp() {
        Helper helper;
        // The poster is made unavailable and the server is told to look again, so the test begins
        // from a known untrusted state whatever the helper was built with.
        helper.poster->setAvailable(false);
        helper.server->refreshAccessibilityTrust();
        QVERIFY(!helper.server->accessibilityTrusted());
        QVERIFY(!Access::heartbeatTicking(*helper.server));
        QVERIFY(helper.startListening());
        QVERIFY(Access::heartbeatTicking(*helper.server));

        helper.poster->setAvailable(true);
        // The clock is moved by hand and the tick called directly, so nothing depends on real time
        // passing. refreshAccessibilityTrust is not called again, which leaves the tick as the
        // step that has to notice the change.
        helper.clock.advance(std::chrono::milliseconds(2100));
        Access::heartbeatTick(*helper.server);
        QVERIFY(helper.server->accessibilityTrusted());
        QVERIFY(helper.runtimeStatus()->accessibilityTrusted);

        // Stopping must also end the tick. The check has no wait, so the tick has to be off by the
        // time stop returns.
        helper.server->stop(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
        QVERIFY(!Access::heartbeatTicking(*helper.server));
    }

    void pairsWithTheCodeThenReconnectsWithItsToken() {
        Helper helper;
        QVERIFY(helper.startListening());
        const quint16 port = helper.server->port();

        // Declared outside the block below, because the token has to survive the first phone and
        // be used by the second.
        QString token;
        {
            ScriptedPhone phone(port);
            const std::optional<ControllerMessage> accepted = pairWithCode(helper, phone);
            QVERIFY(accepted);
            QCOMPARE(accepted->message, QStringLiteral("Pairing complete"));
            QCOMPARE(accepted->serverID, helper.server->serverID());
            QVERIFY(accepted->realtimeToken && !accepted->realtimeToken->isEmpty());
            QVERIFY(accepted->authToken && accepted->authToken->size() == 73);
            token = *accepted->authToken;
            // The layout and setups come with the acceptance.
            QVERIFY(accepted->gamepadCustomization);
            QVERIFY(accepted->gamepadProfiles);
            QCOMPARE(accepted->gamepadProfiles->size(), helper.server->gamepadProfiles().size());
            QCOMPARE(accepted->gamepadProfileID, helper.server->activeGamepadProfileID());
            QCOMPARE(accepted->defaultGamepadProfileID, helper.server->defaultGamepadProfileID());

            // The phone can hold its acceptance before the server's status has settled, so this is
            // awaited. The session fields after it are then compared without waiting.
            QTRY_COMPARE(helper.server->statusText(), QStringLiteral("Client connected"));
            QVERIFY(helper.server->isClientConnected());
            QCOMPARE(helper.server->clientName(), QStringLiteral("Ada"));
            QCOMPARE(helper.server->lastReceivedEvent(), QStringLiteral("Hello from Ada"));
            QTRY_VERIFY(helper.runtimeStatus() && helper.runtimeStatus()->isClientConnected);

            // The datagram lane opens to the paired phone's realtime token, and to nothing else.
            ControllerMessage wrong;
            // The datagram with the wrong token is sent before the good one, so waiting for Ada's
            // log entry gives it time to be handled. Checking for Mallory straight after sending
            // would pass simply because nothing had arrived yet.
            wrong.type = ControllerMessageType::hello;
            wrong.timestamp = 1;
            wrong.clientName = QStringLiteral("Mallory");
            wrong.realtimeToken = QStringLiteral("not-the-token");
            phone.sendDatagram(wrong);
            // A copy, so the two datagrams differ in the client name and the token and in nothing
            // else that could explain a different outcome.
            ControllerMessage datagramHello = wrong;
            datagramHello.clientName = QStringLiteral("Ada");
            datagramHello.realtimeToken = accepted->realtimeToken;
            phone.sendDatagram(datagramHello);
            QTRY_VERIFY(helper.logEvents().contains(QStringLiteral("datagram_authenticated client=Ada")));
            QVERIFY(!helper.logEvents().contains(QStringLiteral("datagram_authenticated client=Mallory")));

            // A change of the setups reaches the paired phone.
            ModelChange change(helper.server->makeEditorUndoSnapshot());
            change.message = PhoneSyncMessage::gamepadProfiles;
            helper.server->applyModelChange(change);
            const std::optional<ControllerMessage> setups =
                phone.waitFor(ControllerMessageType::gamepadProfiles);
            QVERIFY(setups);
            QCOMPARE(setups->gamepadProfileID, helper.server->activeGamepadProfileID());
            change.message = PhoneSyncMessage::gamepadCustomization;
            helper.server->applyModelChange(change);
            QVERIFY(phone.waitFor(ControllerMessageType::gamepadCustomization));
            QCOMPARE(phone.undecodable(), 0);

            // The server must be back to listening before the next phone connects. While a phone
            // is paired, a newcomer is kept aside, as
            // aSecondConnectionCannotDisplaceThePairedPhone shows, and the reconnection would then
            // be testing something else.
            phone.close();
            QTRY_COMPARE(helper.server->statusText(), helper.listeningText());
            QCOMPARE(helper.server->clientName(), QStringLiteral("No client"));
            QVERIFY(!helper.server->isClientConnected());
        }

        // Smart Connect: the token alone pairs again, without a code.
        ScriptedPhone again(port);
        QVERIFY(again.waitConnected());
        again.send(ScriptedPhone::helloWithToken(token, helper.server->serverID()));
        const std::optional<ControllerMessage> reconnected =
            again.waitFor(ControllerMessageType::pairingAccepted);
        QVERIFY(reconnected);
        QCOMPARE(reconnected->message, QStringLiteral("Smart Connect complete"));
        // The token comes back unchanged, so the copy a phone has stored stays good after a
        // reconnection.
        QCOMPARE(reconnected->authToken, token);
        QTRY_COMPARE(helper.server->statusText(), QStringLiteral("Client connected"));
        // The phone is remembered in the keychain, its token never in the log.
        QVERIFY(helper.keychain.read().data.contains(token.toUtf8()));
        // Runs after both the pairing and the reconnection, so the entries written by either path
        // are searched.
        for (const QString& event : helper.logEvents())
            QVERIFY(!event.contains(token));
    }

    void aWrongCodeIsRefusedAndTheStatusReturnsToListening() {
        Helper helper;
        QVERIFY(helper.startListening());
        // Kept from before the attempt, both to choose a guess that differs from it and to see
        // afterwards whether it changed.
        const QString code = helper.server->pairingCode();
        ScriptedPhone phone(helper.server->port());
        QVERIFY(phone.waitConnected());
        QTRY_COMPARE(helper.server->statusText(), QStringLiteral("Waiting for pairing request"));
        // A fixed guess could happen to be the real code. If the code is 000000 the phone sends
        // 000001, and for any other code it sends 000000, so the guess is wrong in either case.
        phone.send(ScriptedPhone::helloWithCode(code == QLatin1String("000000") ? QStringLiteral("000001")
                                                                                : QStringLiteral("000000")));
        const std::optional<ControllerMessage> refusal = phone.waitFor(ControllerMessageType::error);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, QStringLiteral("Wrong pairing code"));
        QVERIFY(phone.waitDisconnected());
        QTRY_COMPARE(helper.server->statusText(), helper.listeningText());
        // One wrong guess does not replace the code, so the code already shown to the user still
        // stands.
        QCOMPARE(helper.server->pairingCode(), code);
    }

    void aSecondConnectionCannotDisplaceThePairedPhone() {
        Helper helper;
        QVERIFY(helper.startListening());
        const quint16 port = helper.server->port();
        ScriptedPhone paired(port);
        QVERIFY(pairWithCode(helper, paired));
        QTRY_COMPARE(helper.server->statusText(), QStringLiteral("Client connected"));

        // A newcomer that connects, asks for a code and then guesses stays a bystander and is dropped.
        ScriptedPhone newcomer(port);
        QVERIFY(newcomer.waitConnected());
        newcomer.send(ScriptedPhone::pairingRequest(QStringLiteral("Mallory")));
        QVERIFY(newcomer.waitFor(ControllerMessageType::pairingChallenge));
        newcomer.send(ScriptedPhone::helloWithCode(QStringLiteral("123456"), QStringLiteral("Mallory")));
        // The guess is fixed, so it may equal the real code, and a refusal cannot be demanded
        // then. The checks after this block run either way: the paired phone must keep its session
        // whatever the newcomer guessed.
        if (helper.server->pairingCode() != QLatin1String("123456")) {
            QVERIFY(newcomer.waitFor(ControllerMessageType::error));
            QVERIFY(newcomer.waitDisconnected());
        }

        // The paired phone kept its connection, its session on the screens, and its messages.
        QVERIFY(paired.isConnected());
        QTRY_COMPARE(helper.server->statusText(), QStringLiteral("Client connected"));
        QCOMPARE(helper.server->clientName(), QStringLiteral("Ada"));
        QVERIFY(helper.server->isClientConnected());
        ModelChange change(helper.server->makeEditorUndoSnapshot());
        change.message = PhoneSyncMessage::gamepadProfiles;
        helper.server->applyModelChange(change);
        QVERIFY(paired.waitFor(ControllerMessageType::gamepadProfiles));
        // Counted after the paired phone has received its copy, so the update has already been
        // sent out by the time the newcomer is checked for it.
        QCOMPARE(newcomer.count(ControllerMessageType::gamepadProfiles), 0);
    }

    void commandLineCommandsArriveOverTheSessionBus() {
        Helper helper;
        QVERIFY(helper.startListening());

        QVERIFY(helper.emitCommand(R"({"command":"stop"})"));
        // The command is handled through the event loop, so its effect is awaited. The optional is
        // tested first because the status is read afresh on each try and may be empty.
        QTRY_VERIFY(helper.runtimeStatus() && !helper.runtimeStatus()->isRunning);
        QCOMPARE(helper.runtimeStatus()->statusText, QStringLiteral("Stopped"));
        QVERIFY(!helper.server->isRunning());
        QVERIFY(!helper.advertiser.advertised());

        QVERIFY(helper.emitCommand(R"({"command":"start"})"));
        QTRY_VERIFY(helper.runtimeStatus() && helper.runtimeStatus()->statusText == helper.listeningText());
        QVERIFY(helper.runtimeStatus()->isRunning);

        // Restart stops (its log line) and listens again on the preferred port.
        QVERIFY(helper.emitCommand(R"({"command":"restart"})"));
        // The filter matches part of an entry and the log accumulates: the stop command above
        // wrote the first entry and the restart writes the second. Waiting for the listening text
        // alone would succeed at once, because the status already says so before the restart is
        // handled.
        QTRY_COMPARE(helper.logEvents().filter(QStringLiteral("server stopped")).size(), 2);
        QTRY_VERIFY(helper.runtimeStatus() && helper.runtimeStatus()->statusText == helper.listeningText());
        QCOMPARE(helper.server->port(), helper.preferredPort);

        // An unknown command is reported in the last received event. Neither the sender nor the
        // log is consulted here.
        QVERIFY(helper.emitCommand(R"({"command":"hologram"})"));
        QTRY_COMPARE(helper.runtimeStatus()->lastReceivedEvent,
                     QStringLiteral("Ignored CLI command: invalid payload"));
    }

    // A phone that asks for a code waits with its name on the screens until the command line cancels it.
    void aPairingRequestWaitsOnTheScreensUntilCancelled() {
        Helper helper;
        QVERIFY(helper.startListening());
        ScriptedPhone phone(helper.server->port());
        QVERIFY(phone.waitConnected());
        // Ten characters go in: Ada, a direction override, a line break and phone. The eight of
        // "Adaphone" are expected in every text below.
        phone.send(ScriptedPhone::pairingRequest(QStringLiteral("Ada\u202E\nphone")));
        const std::optional<ControllerMessage> challenge =
            phone.waitFor(ControllerMessageType::pairingChallenge);
        QVERIFY(challenge);
        QVERIFY(!challenge->pairingCode);  // the user reads the code on this computer
        // The peer's name reaches the screens without its line break and direction override.
        QTRY_COMPARE(helper.server->statusText(),
                     QStringLiteral("Waiting for Adaphone to enter pairing code"));
        QVERIFY(helper.server->isPairingPending());
        QCOMPARE(helper.server->pendingPairingClientName(), QStringLiteral("Adaphone"));
        QCOMPARE(helper.server->lastReceivedEvent(), QStringLiteral("Pairing request from Adaphone"));
        QVERIFY(helper.server->pairingPayloadText().contains(helper.server->pairingCode()));
        // Saved while the request is pending, because the code is replaced by the cancellation and
        // could not be compared afterwards.
        const QString shown = helper.server->pairingCode();

        // Cancelling also retires the code: the next one is fresh.
        QVERIFY(helper.emitCommand(R"({"command":"cancelPairing"})"));
        const std::optional<ControllerMessage> cancelled = phone.waitFor(ControllerMessageType::error);
        QVERIFY(cancelled);
        QCOMPARE(cancelled->message, QStringLiteral("Pairing cancelled"));
        QVERIFY(phone.waitDisconnected());
        QTRY_COMPARE(helper.server->statusText(), helper.listeningText());
        QVERIFY(!helper.server->isPairingPending());
        QTRY_VERIFY(
            helper.logEvents().contains(QStringLiteral("pairing_cancelled reason=Pairing cancelled")));
        QTRY_VERIFY(helper.server->pairingCode() != shown);
        // The published status follows the server's code with a delay of its own, so the two are
        // compared until they agree.
        QTRY_COMPARE(helper.runtimeStatus()->pairingCode, helper.server->pairingCode());
    }

    void aMessageThatDoesNotDecodeIsShownAndTheConnectionStays() {
        Helper helper;
        QVERIFY(helper.startListening());
        ScriptedPhone phone(helper.server->port());
        QVERIFY(pairWithCode(helper, phone));
        // A layout edit carries a keypad document; it decodes, unlike the message after it.
        ControllerMessage edit;
        // This valid message goes first on the same connection. When the bad one has been
        // reported, the edit has been handled too, and a count of exactly one invalid message then
        // shows that the edit was accepted.
        edit.type = ControllerMessageType::gamepadCustomization;
        edit.timestamp = 2;
        edit.gamepadCustomization =
            makeGamepadCustomizationPayload(GamepadCustomization::makeDefaultKeypad());
        phone.send(edit);
        phone.sendRaw("{\"type\":\"hologram\"}");
        QTRY_VERIFY(helper.server->lastReceivedEvent().startsWith(QLatin1String("Invalid keypad message: ")));
        QTRY_COMPARE(helper.logEvents().filter(QStringLiteral("invalid_message error=")).size(), 1);
        // A setup whose keypad document its decoder rejects fails the message too.
        phone.sendRaw(R"({"type":"gamepad_profiles","timestamp":3,)"
                      R"("gamepadProfiles":[{"customization":{"showsButtonLabels":"yes"}}]})");
        QTRY_VERIFY2(helper.server->lastReceivedEvent().startsWith(
                         QLatin1String("Invalid keypad message: gamepadProfiles[0].customization")),
                     qPrintable(helper.server->lastReceivedEvent()));
        QVERIFY(phone.isConnected());
        QCOMPARE(helper.server->statusText(), QStringLiteral("Client connected"));
    }

    // A drag's layouts go to a phone that reads slower than they come, or not at all, one at a time: the
    // next waits until the phone has taken the last one and then goes as the newest state. What waits
    // unsent stays within about two layouts however long the drag, and the phone, reading again, follows
    // the drag in order to its last place.
    void aDragWaitsForAPhoneThatReadsSlowly_data() {
        // The value is the number of drag steps between two runs of the event loop. 0 means none
        // during the drag and is tested before the modulo, since step % 0 is undefined. With 8,
        // the loop runs at steps 8, 16, 24, 32 and 40.
        QTest::addColumn<int>("readEvery");
        QTest::newRow("not reading") << 0;
        QTest::newRow("reading every eighth step") << 8;
    }
    void aDragWaitsForAPhoneThatReadsSlowly() {
        QFETCH(int, readEvery);
        Helper helper;
        QVERIFY(helper.startListening());
        // A long list of setups makes every layout message large (each carries the whole list).
        std::vector<GamepadConfigurationProfile> setups;
        for (int i = 1; i <= 200; ++i)
            setups.push_back(testing::sampleSetup(QUuid::createUuid(), QStringLiteral("Setup %1").arg(i)));
        // Set before the phone connects, so the acceptance it gets at pairing already holds the
        // 200 setups. The size comparison below confirms that, and the byte measure taken from the
        // acceptance relies on it.
        Access::setProfiles(*helper.server, setups, setups.front().id, setups.front().id);
        helper.server->applyModelChange(ModelChange(helper.server->makeEditorUndoSnapshot()));
        ScriptedPhone phone(helper.server->port());
        const std::optional<ControllerMessage> accepted = pairWithCode(helper, phone);
        QVERIFY(accepted && accepted->gamepadProfiles);
        QCOMPARE(accepted->gamepadProfiles->size(), setups.size());
        // The acceptance carries the layout and setups as a layout message does.
        const qint64 layoutBytes = ControllerWireCodec::encode(*accepted)->size();

        // A message without a centre gives -1, below the drag's positions of 0.305 to 0.5, so one
        // arriving after a real position would break the sorted check at the end.
        const auto jumpX = [](const ControllerMessage& message) {
            return message.gamepadCustomization->document().layout(GameButton::jump).centerX.value_or(-1);
        };
        std::vector<double> seen;
        // How many layouts had arrived when the first setups message came. It stays empty until
        // then and is set once, so later setups messages do not move the mark.
        std::optional<std::size_t> seenBeforeSetups;
        connect(&phone, &ScriptedPhone::received, &phone, [&](const ControllerMessage& message) {
            if (message.type == ControllerMessageType::gamepadCustomization)
                seen.push_back(jumpX(message));
            else if (message.type == ControllerMessageType::gamepadProfiles && !seenBeforeSetups)
                seenBeforeSetups = seen.size();
        });
        helper.server->beginEditGesture();
        GamepadCustomization layout = helper.server->gamepadCustomization();
        qint64 mostUnsent = 0;
        double lastX = 0;
        constexpr int steps = 40;
        for (int step = 1; step <= steps; ++step) {
            // A full interval passes before each step, so by the clock each layout is due. What
            // holds layouts back is then the phone's reading and not the time limit.
            helper.clock.advance(MacControllerServer::gestureLayoutInterval);
            // Goes from 0.305 at step 1 to 0.5 at step 40 and rises at each step, so comparing
            // positions is enough to tell which layout is newer.
            lastX = 0.3 + 0.005 * step;
            layout.setCenter(GamepadControlIdentity::builtin(GameButton::jump), lastX, 0.5);
            helper.server->updateGamepadCustomization(layout);
            // The phone lives in this process and reads when the event loop runs. Leaving the loop
            // alone is what makes it a phone that does not read.
            if (readEvery != 0 && step % readEvery == 0)
                QCoreApplication::processEvents();
            // Sampled after each step, because a pile-up in the middle of the drag could have
            // drained before the end.
            mostUnsent = std::max(mostUnsent, Access::unsentBytesToPhone(*helper.server));
        }
        // The limit is relative to the measured layout size, so it holds if the setups grow.
        // Writing every step to a phone that reads nothing would heap up towards forty layouts,
        // far over the two allowed.
        QVERIFY2(
            mostUnsent <= 2 * layoutBytes,
            qPrintable(
                QStringLiteral("%1 bytes waited unsent; a layout is %2").arg(mostUnsent).arg(layoutBytes)));
        // The end writes the last place at once, even behind a layout the phone has not taken: a message
        // of another kind written right after it reaches the phone after it.
        helper.server->endEditGesture();
        // Written with no run of the event loop after the gesture ends, so it works as a marker:
        // whatever layout the server had still to send must already be ahead of it on the
        // connection.
        ModelChange setupsChange(helper.server->makeEditorUndoSnapshot());
        setupsChange.message = PhoneSyncMessage::gamepadProfiles;
        helper.server->applyModelChange(setupsChange);
        QVERIFY(phone.waitFor(ControllerMessageType::gamepadProfiles));
        // The second condition guards the index on the next line, since subtracting 1 from an
        // unsigned 0 would wrap round. If five layouts came before the setups, seen[4] must be the
        // last position, 0.5.
        QVERIFY(seenBeforeSetups && *seenBeforeSetups > 0);
        QCOMPARE(seen[*seenBeforeSetups - 1], lastX);
        // Layouts skipped during the drag are fine and equal neighbours pass, so the last place
        // may arrive twice. An older position after a newer one fails.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(phone.isConnected());
        QCOMPARE(phone.undecodable(), 0);
    }

    void stopClosesThePhonesConnection() {
        Helper helper;
        QVERIFY(helper.startListening());
        ScriptedPhone phone(helper.server->port());
        QVERIFY(pairWithCode(helper, phone));
        // The first argument becomes the status text checked below. A paired phone is connected at
        // this point, so stop has a live session to end as well as the listener.
        helper.server->stop(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
        QVERIFY(phone.waitDisconnected());
        QCOMPARE(helper.server->statusText(), QStringLiteral("Stopped"));
        QCOMPARE(helper.server->clientName(), QStringLiteral("No client"));
        // contains on the list compares whole entries, so this is the plain stop entry and not the
        // "server stopped status=" form that a failed start writes.
        QVERIFY(helper.logEvents().contains(QStringLiteral("server stopped")));
    }
};

// Supplies a main with a QCoreApplication, which gives the sockets and waits their event loop
// without needing a display. The moc output is included after it because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_PhoneSession)
#include "tst_PhoneSession.moc"
