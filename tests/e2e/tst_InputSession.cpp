/*
 * Plays a phone against a server in the same process and checks what reaches the output back-end,
 * from the first press to the releases owed when the phone goes quiet, leaves or pairs again. A
 * test builds a Helper, starts it listening and only then connects a phone, since the phone needs
 * the server's port. Frames travel by WebSocket or as datagrams, and the checks read the
 * back-end's record, the server's state and its log. The server's clock moves when a test advances
 * it, so timeouts are explicit steps, while the QTRY macros allow for real delivery time.
 */
#include <QTest>
#include <algorithm>
#include <functional>
#include <utility>

#include "model/GamepadCustomizationPayloadCoding.h"
#include "output/linux/XTestEventPoster.h"
#include "protocol/ControllerWireCodec.h"
#include "server/input/HeartbeatMonitor.h"
#include "server/input/InputSequencer.h"
#include "support/HelperUnderTest.h"
#include "support/MacControllerServerTestAccess.h"
#include "support/ScriptedPhone.h"
#include "support/XvfbSession.h"

using namespace tavelo;
using namespace std::chrono_literals;
using Access = MacControllerServerTestAccess;
using tavelo::test::Helper;
using tavelo::test::ScriptedPhone;

namespace {

// The default outputs of the buttons used here, as the recording back-end writes them.
const QString kJumpDown = QStringLiteral("key 28 down");
// Recorded key codes are the Linux ones: this 28 is what aPressReachesTheXServer sees as X key
// code 36, which is 28 + 8.
const QString kJumpUp = QStringLiteral("key 28 up");
const QString kAttackDown = QStringLiteral("key 15 down");
const QString kAttackUp = QStringLiteral("key 15 up");

// The timestamp of a button frame is no time: it packs the frame's place in the phone's sequence
// with the number of the press. A release carries a new sequence number but the press number of
// its own press, so jump down 1/1 and attack down 2/2 are followed by jump up 3/1 and attack up
// 4/2.
ControllerMessage buttonFrame(GameButton button, ButtonPressState state, quint64 sequence, quint64 pressID) {
    ControllerMessage frame;
    frame.type = ControllerMessageType::button;
    frame.button = button;
    frame.state = state;
    frame.timestamp = ControllerWireCodec::packedButtonTimestamp(sequence, pressID);
    return frame;
}

// Takes its timestamp as given and uses up no sequence number: the heartbeat test sends jump as
// frame 1, then this, then attack as frame 2, with no gap between them.
ControllerMessage pointerButton(ButtonPressState state, qint64 timestamp) {
    ControllerMessage message;
    message.type = ControllerMessageType::pointer;
    message.pointerEvent = ControllerPointerEventKind::button;
    message.pointerButton = ControllerPointerButton::left;
    message.state = state;
    message.timestamp = timestamp;
    return message;
}

// A ping answered: everything the phone sent before it has been handled.
bool roundTrip(ScriptedPhone& phone) {
    // Counted before the send, so that a pong from an earlier call cannot end this wait: with one
    // already received, the second is waited for.
    const qsizetype before = phone.count(ControllerMessageType::pong);
    ControllerMessage ping;
    ping.type = ControllerMessageType::ping;
    ping.timestamp = 1;
    phone.send(ping);
    return phone.waitFor(ControllerMessageType::pong, before).has_value();
}

// What the back-end posted, without its report boundaries.
QStringList posted(Helper& helper) {
    // Reading does not empty the record, so a test compares everything posted since PairedPhone
    // last cleared it, not just the newest events.
    QStringList lines = helper.poster->events();
    lines.removeAll(QStringLiteral("sync"));
    return lines;
}

// The recording back-end with a hook that runs once, on the network queue, when a key first goes up.
class KeyUpHook final : public InputEventPoster {
public:
    // The recorder is shared: the test keeps its own pointer and reads the events there, while the
    // helper sees only this wrapper.
    explicit KeyUpHook(std::shared_ptr<RecordingEventPoster> recorder) : m_recorder(std::move(recorder)) {}
    std::function<void()> onFirstKeyUp;

    QString name() const override { return m_recorder->name(); }
    bool isAvailable() const override { return m_recorder->isAvailable(); }
    // Forwards first and calls the hook afterwards, so the key-up is already in the record when
    // the hook runs.
    void postKeyActions(std::span<const KeyAction> actions) override {
        m_recorder->postKeyActions(actions);
        const bool anyUp =
            std::any_of(actions.begin(), actions.end(), [](const KeyAction& a) { return !a.down; });
        // The member is emptied before the function is called, so a key-up caused from within the
        // hook cannot run it a second time.
        if (anyUp && onFirstKeyUp)
            std::exchange(onFirstKeyUp, nullptr)();
    }
    void moveBy(double dx, double dy) override { m_recorder->moveBy(dx, dy); }
    // Pointer buttons pass straight through: letting one go does not run the hook, only a key
    // action does.
    void postButton(ControllerPointerButton button, bool down) override {
        m_recorder->postButton(button, down);
    }
    void scroll(qint32 vertical, qint32 horizontal) override { m_recorder->scroll(vertical, horizontal); }

private:
    std::shared_ptr<RecordingEventPoster> m_recorder;
};

// A paired phone whose datagram lane is authenticated; the back-end's record starts empty.
struct PairedPhone {
    // A reference, so the Helper has to outlive this object; the tests declare it first.
    Helper& helper;
    ScriptedPhone phone;
    // A constructor cannot fail a test by itself, so this stays false when pairing or the datagram
    // lane did not come up, and the test has to check it before sending.
    bool ready = false;

    // Reads the server's port while initialising the phone, so startListening() must have
    // succeeded before.
    explicit PairedPhone(Helper& h) : helper(h), phone(h.server->port()) {
        const std::optional<ControllerMessage> accepted = test::pairWithCode(helper, phone);
        if (!accepted || !accepted->realtimeToken)
            return;
        // The datagram lane needs a hello of its own. The token handed out with the pairing answer
        // links it to the session, and the name is the one the log line below is matched against.
        ControllerMessage hello;
        hello.type = ControllerMessageType::hello;
        hello.timestamp = 1;
        hello.clientName = QStringLiteral("Ada");
        hello.realtimeToken = accepted->realtimeToken;
        phone.sendDatagram(hello);
        // The status alone would tell of the WebSocket session. The log line is needed too, as
        // some tests send their very first press by datagram.
        ready = QTest::qWaitFor(
            [&] {
                return helper.server->statusText() == QLatin1String("Client connected") &&
                       helper.logEvents().contains(QStringLiteral("datagram_authenticated client=Ada"));
            },
            ScriptedPhone::kWaitMs);
        // Called for its side effect: whatever pairing left in the record is dropped, so tests can
        // compare exact lists.
        helper.poster->takeEvents();
    }
};

}  // namespace

// Every test has a Helper of its own with a different number, so no held key, clock or connection
// carries over from one to the next. Phones connect to the port the server reports rather than to
// that number.
class tst_InputSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A skip in initTestCase skips the whole class, including the tests that send no command
        // over the bus.
        if (!SessionBusNotificationCenter::isAvailable())
            QSKIP("no session bus");
    }

    void pressesOverBothLanesReachTheBackEndOnce() {
        Helper helper(48051);
        QVERIFY(helper.startListening());
        PairedPhone paired(helper);
        QVERIFY(paired.ready);

        // The same frame over both lanes presses once; the release may come over either lane.
        paired.phone.sendDatagram(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        // Same sequence and press number as the datagram: whichever copy arrives first presses,
        // and the other changes nothing.
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        QTRY_COMPARE(posted(helper), QStringList{kJumpDown});
        QTRY_COMPARE(helper.server->pressedButtons(), GameButtonSet{GameButton::jump});
        // The two lanes promise no order between them, so frame 4 may arrive before frame 3. The
        // sequence numbers decide: jump is let go as 3, attack as 4, whatever the arrival.
        paired.phone.send(buttonFrame(GameButton::attack, ButtonPressState::down, 2, 2));
        paired.phone.sendDatagram(buttonFrame(GameButton::jump, ButtonPressState::up, 3, 1));
        paired.phone.send(buttonFrame(GameButton::attack, ButtonPressState::up, 4, 2));
        paired.phone.sendDatagram(buttonFrame(GameButton::attack, ButtonPressState::up, 4, 2));
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, kAttackDown, kJumpUp, kAttackUp}));
        QTRY_COMPARE(helper.server->pressedButtons(), GameButtonSet{});
        // Numbers 1 to 4 all arrived, and second copies of 1 and 4 do not count as missed.
        QCOMPARE(helper.server->missedButtonFrames(), 0);
    }

    void reorderedFramesArePutBackInOrderAndALostOneIsGivenUp() {
        Helper helper(48151);
        QVERIFY(helper.startListening());
        PairedPhone paired(helper);
        QVERIFY(paired.ready);

        // Frame 2 overtakes frame 1: the release waits for the press instead of being an orphan.
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::up, 2, 1));
        // The pong shows that frame 2 has been handled, so an empty record means it is being held
        // back, not that it is still on its way.
        QVERIFY(roundTrip(paired.phone));
        QVERIFY(posted(helper).isEmpty());
        // Frame 1 closes the gap, and the waiting release follows it at once without the clock
        // moving.
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp}));

        // Frame 3 is lost: frame 4 waits until the gap is given up on the server's clock, which has not
        // moved yet however long the real timers run.
        paired.phone.send(buttonFrame(GameButton::attack, ButtonPressState::down, 4, 2));
        QVERIFY(roundTrip(paired.phone));
        QCOMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp}));
        // Moving the server's clock 5 ms ends the wait for frame 3. Frame 4 is then posted, and
        // the one number skipped is counted as missed.
        helper.clock.advance(5ms);
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp, kAttackDown}));
        QTRY_COMPARE(helper.server->missedButtonFrames(), 1);

        // A late copy of a number already passed is dropped.
        paired.phone.send(buttonFrame(GameButton::attack, ButtonPressState::up, 3, 2));
        // With 4 the last number passed, 5 is next in line and has nothing to wait for, although
        // the clock stands still.
        paired.phone.send(buttonFrame(GameButton::attack, ButtonPressState::up, 5, 2));
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp, kAttackDown, kAttackUp}));
    }

    void heartbeatSilenceReleasesHeldInputAndKeepsTheConnection() {
        Helper helper(48251);
        QVERIFY(helper.startListening());
        PairedPhone paired(helper);
        QVERIFY(paired.ready);

        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        paired.phone.send(pointerButton(ButtonPressState::down, 1'700'000'000'000));
        // Both must be down before the clock moves, or there would be nothing for the timeout to
        // let go of.
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, QStringLiteral("button left down")}));
        // The notes that the phone was heard reach the main thread before the pong does.
        QVERIFY(roundTrip(paired.phone));

        // Past the heartbeat timeout but short of the stale-hold age: halfway between the two.
        helper.clock.advance(std::chrono::nanoseconds(
            (HeartbeatMonitor::timeoutNanoseconds + qint64(InputSequencer::staleHoldNanoseconds)) / 2));
        // As the stale-hold age is not reached, the releases checked next can only come from the
        // heartbeat timeout.
        QTRY_COMPARE(helper.server->statusText(), QStringLiteral("Waiting for iPhone heartbeat"));
        // Compared without waiting: by the time the status changes, the key and the pointer button
        // have already been released.
        QCOMPARE(posted(helper), (QStringList{kJumpDown, QStringLiteral("button left down"), kJumpUp,
                                              QStringLiteral("button left up")}));
        QTRY_COMPARE(helper.server->lastReceivedEvent(),
                     QStringLiteral("Heartbeat timeout - released all keys"));
        QVERIFY(helper.server->isClientConnected());
        QVERIFY(paired.phone.isConnected());

        // The phone is heard again: the session carries on, and its latency shows.
        ControllerMessage heartbeat;
        heartbeat.type = ControllerMessageType::heartbeat;
        // The server's clock stands still between steps, so a timestamp 12 ms behind it gives a
        // latency of exactly 12, however long delivery takes.
        heartbeat.timestamp = helper.clock.millisecondsSince1970() - 12;
        paired.phone.sendDatagram(heartbeat);  // the datagram lane counts as hearing the phone too
        QTRY_COMPARE(helper.server->statusText(), QStringLiteral("Client connected"));
        QTRY_COMPARE(helper.server->estimatedLatencyMS(), OptionalMilliseconds(12));
        // The phone goes on with number 2: the timeout's release of jump was the server's own and
        // used up none of the phone's numbers.
        paired.phone.send(buttonFrame(GameButton::attack, ButtonPressState::down, 2, 2));
        QTRY_VERIFY(posted(helper).endsWith(kAttackDown));
    }

    void disconnectReleasesWhatThePhoneHeld() {
        Helper helper(48351);
        QVERIFY(helper.startListening());
        {
            // The phone lives in an inner block while the helper outlives it, so the checks below
            // see the server after the phone has gone.
            PairedPhone paired(helper);
            QVERIFY(paired.ready);
            paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
            QTRY_COMPARE(posted(helper), QStringList{kJumpDown});
            paired.phone.close();
        }
        QTRY_COMPARE(helper.server->statusText(), helper.listeningText());
        // The phone sent no release, so this key-up is the server's own, made when the session
        // ended.
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp}));
        QCOMPARE(helper.server->pressedButtons(), GameButtonSet{});
        QVERIFY(!helper.server->isClientConnected());
    }

    void aFrameReadWhileStoppingLeavesNothingHeld() {
        // The helper is given the hook as its back-end, so this test reads the recorder directly
        // and strips the report boundaries itself instead of using posted().
        auto recorder = std::make_shared<RecordingEventPoster>();
        auto backEnd = std::make_shared<KeyUpHook>(recorder);
        Helper helper(49051, backEnd);
        QVERIFY(helper.startListening());
        PairedPhone paired(helper);
        QVERIFY(paired.ready);
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        QTRY_VERIFY(recorder->events().contains(kJumpDown));
        // Looked up while the phone is still paired: the hook needs the id to deliver a frame as
        // if this connection had sent it. Zero means there is no paired connection.
        const ConnectionId connection = Access::pairedConnection(*helper.server);
        QVERIFY(connection != 0);

        // The phone's next press is read just after the stop has let go of the first one.
        MacControllerServer* server = helper.server.get();
        // Set before stop(), whose release of jump is the key-up that runs it. The press is queued
        // rather than delivered on the spot, so it is handled after the code that is letting go
        // has returned, like a frame that was already read.
        backEnd->onFirstKeyUp = [server, connection] {
            server->networkQueue().async([server, connection] {
                Access::deliver(*server, connection,
                                buttonFrame(GameButton::attack, ButtonPressState::down, 2, 2));
            });
        };
        helper.server->stop(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
        (void)helper.server->realtimeState();  // the queued press has been handled
        QStringList lines = recorder->events();
        lines.removeAll(QStringLiteral("sync"));
        // An attack press after jump's release would stay down for good, as the stop that lets go
        // of keys has already passed.
        QCOMPARE(lines, (QStringList{kJumpDown, kJumpUp}));
    }

    void aPairedPhoneAskingToPairAgainLetsGoOfWhatItHeld() {
        Helper helper(49151);
        QVERIFY(helper.startListening());
        PairedPhone paired(helper);
        QVERIFY(paired.ready);
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        QTRY_COMPARE(posted(helper), QStringList{kJumpDown});

        // Its releases no longer count while the user types the new code, so the key is let go now.
        paired.phone.send(ScriptedPhone::pairingRequest(QStringLiteral("Ada")));
        QVERIFY(paired.phone.waitFor(ControllerMessageType::pairingChallenge));
        // Compared without waiting: the key-up has to be posted by the time the challenge reaches
        // the phone.
        QCOMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp}));
        const QString waiting = QStringLiteral("Waiting for Ada to enter pairing code");
        QTRY_COMPARE(helper.server->statusText(), waiting);

        // Waiting for the code is not the silence of a connected phone.
        helper.clock.advance(1550ms);
        // The check is run by hand, so the unchanged status below does not depend on whether a
        // real timer happened to fire.
        Access::heartbeatTick(*helper.server);
        QCOMPARE(helper.server->statusText(), waiting);

        paired.phone.send(ScriptedPhone::helloWithCode(helper.server->pairingCode()));
        // The 1 passes over the acceptance PairedPhone already received, so this waits for the
        // answer to the new code.
        QVERIFY(paired.phone.waitFor(ControllerMessageType::pairingAccepted, 1));
        QTRY_COMPARE(helper.server->statusText(), QStringLiteral("Client connected"));
        paired.phone.send(buttonFrame(GameButton::attack, ButtonPressState::down, 2, 2));
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp, kAttackDown}));
    }

    void unpairedInputIsIgnored() {
        // The phone connects but sends no hello, so the server has a connection without a paired
        // phone.
        Helper helper(48451);
        QVERIFY(helper.startListening());
        ScriptedPhone phone(helper.server->port());
        QVERIFY(phone.waitConnected());
        phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        // The log line shows that the frame was read and turned away; without it, an empty record
        // could mean that it had not arrived yet.
        QTRY_VERIFY(helper.logEvents().contains(QStringLiteral("ignored_unpaired_message type=button")));
        QVERIFY(posted(helper).isEmpty());
    }

    void commandLineTestPressesDriveTheOutputs() {
        Helper helper(48551);
        QVERIFY(helper.startListening());
        // No phone is paired here: commands name the button themselves and need no session.
        QVERIFY(helper.emitCommand(R"({"command":"testDown","button":"jump"})"));
        QTRY_COMPARE(posted(helper), QStringList{kJumpDown});
        QVERIFY(helper.emitCommand(R"({"command":"testUp","button":"jump"})"));
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp}));
    }

    void controllerOutputsPressAndReleaseTheVirtualGamepad() {
        Helper helper(48851);
        QVERIFY(helper.startListening());
        // The bindings and the active setup's output mode are changed in one copy of the model and
        // applied together, so the server never runs with only one of them.
        MacModelState next = helper.server->makeEditorUndoSnapshot();
        next.outputBindings = MacControlOutputBinding::defaultControllerBindings();
        next.updateProfile(next.activeGamepadProfileID, [](GamepadConfigurationProfile& active) {
            active.outputMode = GamepadProfileOutputMode::controller;
        });
        // The realtimeState() call that follows is made for its wait, not its value: the network
        // queue has taken the change before the phone's first press.
        helper.server->applyModelChange(ModelChange(next));
        (void)helper.server->realtimeState();
        PairedPhone paired(helper);
        QVERIFY(paired.ready);
        const auto reports = [&] { return helper.gamepad->events().filter(QStringLiteral("report ")); };
        // Counted from here, so earlier reports do not matter: the neutral one is at index
        // `before`, the press at `before` + 1, and each later edge adds one.
        const qsizetype before = reports().size();

        // The device starts on the first press with a neutral report, then reports the button.
        paired.phone.sendDatagram(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        QTRY_COMPARE(reports().size(), before + 2);
        const QString neutral = reports().at(before);
        const QString pressed = reports().last();
        QVERIFY(pressed != neutral);
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::up, 2, 1));
        QTRY_COMPARE(reports().size(), before + 3);
        QCOMPARE(reports().last(), neutral);
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 3, 1));
        QTRY_COMPARE(reports().size(), before + 4);
        // The same button gives the same report as the first time, so nothing from the release or
        // the earlier press is left in it.
        QCOMPARE(reports().last(), pressed);
        QVERIFY(posted(helper).isEmpty());  // controller outputs post no keys

        // The phone goes away holding the button: the device is told it is let go.
        paired.phone.close();
        QTRY_COMPARE(helper.server->statusText(), helper.listeningText());
        // Only the last report is checked, not how many there are: what matters is that the device
        // ends up neutral.
        QTRY_COMPARE(reports().last(), neutral);
    }

    void thePhonesLayoutAndSetupRequestsAreAnswered() {
        Helper helper(48951);
        QVERIFY(helper.startListening());
        PairedPhone paired(helper);
        QVERIFY(paired.ready);

        // A request without a document is answered with the current layout.
        ControllerMessage request;
        // Only a type and a timestamp: this message also serves as the base that the later ones
        // are copied from.
        request.type = ControllerMessageType::gamepadCustomization;
        request.timestamp = 1;
        paired.phone.send(request);
        const std::optional<ControllerMessage> current =
            paired.phone.waitFor(ControllerMessageType::gamepadCustomization);
        QVERIFY(current && current->gamepadCustomization);

        // A layout naming a setup that is not here goes to the active one, is stored and sent back.
        GamepadCustomization edited = helper.server->gamepadCustomization();
        edited.setLabelOverride(QStringLiteral("Stop"), GameButton::pause);
        ControllerMessage layout = request;
        layout.gamepadCustomization = makeGamepadCustomizationPayload(edited.normalized());
        // A fresh random id, so it matches no setup the helper has.
        layout.gamepadProfileID = QUuid::createUuid();
        paired.phone.send(layout);
        QTRY_COMPARE(helper.server->lastReceivedEvent(), QStringLiteral("Updated keypad layout from iPhone"));
        QCOMPARE(helper.server->gamepadCustomization().labelOverrides.at(GameButton::pause),
                 QStringLiteral("Stop"));
        // The answer to the bare request was the first of this type, so the 1 waits for the one
        // sent back after the edit.
        QVERIFY(paired.phone.waitFor(ControllerMessageType::gamepadCustomization, 1));
        // The log names the setup the phone asked for, not the active one that took the layout,
        // and writes the id in capitals without braces.
        QTRY_VERIFY(helper.logEvents().contains(
            QStringLiteral("gamepad_customization_updated source=iphone profile=") +
            layout.gamepadProfileID->toString(QUuid::WithoutBraces).toUpper()));

        // Setup requests: an unknown setup changes nothing; the setups request is answered.
        const QUuid active = helper.server->activeGamepadProfileID();
        ControllerMessage select = request;
        select.type = ControllerMessageType::gamepadProfileSelection;
        select.gamepadProfileID = QUuid::createUuid();
        paired.phone.send(select);
        ControllerMessage setups = request;
        setups.type = ControllerMessageType::gamepadProfiles;
        // Sent after the selection on the same connection, so its answer also shows that the
        // selection has been dealt with and that comparing the active setup now means something.
        paired.phone.send(setups);
        const std::optional<ControllerMessage> answer =
            paired.phone.waitFor(ControllerMessageType::gamepadProfiles);
        QVERIFY(answer);
        QCOMPARE(answer->gamepadProfileID, active);
        QCOMPARE(helper.server->activeGamepadProfileID(), active);
    }

    void aPressReachesTheXServer() {
        QString whyNot;
        const std::unique_ptr<XvfbSession> xvfb = XvfbSession::start(640, 480, &whyNot);
        if (!xvfb)
            QSKIP(qPrintable(whyNot));
        Result<std::unique_ptr<XTestEventPoster>> backEnd = XTestEventPoster::create(xvfb->displayName());
        QVERIFY2(backEnd.ok(), qPrintable(backEnd.error()));
        // The display is declared before the helper and so destroyed after it: the back-end still
        // has its X server while the helper shuts down.
        Helper helper(48751, std::shared_ptr<InputEventPoster>(std::move(backEnd).value()));
        QVERIFY(helper.startListening());
        PairedPhone paired(helper);
        QVERIFY(paired.ready);

        paired.phone.sendDatagram(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        // The release may overtake the datagram press; numbers 1 and 2 still put the press first
        // on the X server.
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::up, 2, 1));
        // X key codes are the Linux ones plus 8: Return is 36.
        QCOMPARE(xvfb->readEvents(2), (QStringList{QStringLiteral("key-press 36 state 0"),
                                                   QStringLiteral("key-release 36 state 0")}));
    }

    void aBindingEditReleasesOnlyTheHeldButton() {
        Helper helper(48651);
        QVERIFY(helper.startListening());
        PairedPhone paired(helper);
        QVERIFY(paired.ready);
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1));
        QTRY_COMPARE(posted(helper), QStringList{kJumpDown});

        MacKeyBinding slash;
        slash.keyCode = 44;
        helper.server->setKeyBinding(slash, GameButton::attack);  // not down: nothing is posted
        // Jump is held under its old key, so that key has to go up: after the edit, the phone's
        // release would no longer lead to it. The new key is not pressed in its place.
        helper.server->setKeyBinding(slash, GameButton::jump);
        QTRY_COMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp}));
        QTRY_COMPARE(helper.server->pressedButtons(), GameButtonSet{});
        // The phone's own release later is an orphan, not a second key-up.
        paired.phone.send(buttonFrame(GameButton::jump, ButtonPressState::up, 2, 1));
        // Frame 2 is next in sequence and so is not missed, but its press has already ended: it
        // counts as an ignored edge and posts nothing.
        QTRY_COMPARE(helper.server->ignoredButtonEdges(), 1);
        QCOMPARE(posted(helper), (QStringList{kJumpDown, kJumpUp}));
    }
};

// Runs the tests under a QCoreApplication, without a GUI; the X test talks to its own Xvfb server.
// The class is declared in a source file, so its moc output has to be included at the end.
QTEST_GUILESS_MAIN(tst_InputSession)
#include "tst_InputSession.moc"
