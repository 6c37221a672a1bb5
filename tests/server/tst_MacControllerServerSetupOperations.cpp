/*
 * Drives a MacControllerServer through switching, editing, undoing, launching and outside updates
 * of keypad setups, and checks what it publishes, saves, logs and sends. A test builds a Harness,
 * usually writes stored records into its defaults, and only then calls start(), since the server
 * reads them as it comes up. Key events and phone messages land in recorders the test reads back;
 * realtimeState() doubles as a wait for queued network steps, so it comes before a look at the
 * sent messages. Tests of saving destroy the server and start a second one on the same Harness.
 * The launch test also depends on main, which writes a desktop entry and sets the search folders
 * before the application object exists.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>
#include <memory>

#include "model/GamepadCustomizationPayloadCoding.h"
#include "output/RecordingHidDevice.h"
#include "platform/FakeApplicationWorkspace.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/MainQueue.h"
#include "platform/SessionBusNotificationCenter.h"
#include "platform/desktop/GioApplicationWorkspace.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "profiles/templates/GamepadControllerTemplate.h"
#include "protocol/ControllerWireCodec.h"
#include "protocol/VirtualGamepadVocabulary.h"
#include "server/MacBindingStore.h"
#include "server/MacControllerServer.h"
#include "support/MacControllerServerTestAccess.h"
#include "support/ServerTestSupport.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;

namespace {

// Turns key actions into lines of text for the trace. Pointer moves, buttons and scrolling are
// dropped, so a test can't see them here.
class TracingPoster final : public InputEventPoster {
public:
    explicit TracingPoster(std::function<void(QString)> note) : m_note(std::move(note)) {}
    QString name() const override { return QStringLiteral("tracing"); }
    bool isAvailable() const override { return true; }
    // An action with code 1 and down false becomes "key 1 up". Harness::keysReleased() matches the
    // end of that line, so the wording of both must change together.
    void postKeyActions(std::span<const KeyAction> actions) override {
        for (const KeyAction& action : actions)
            m_note(QStringLiteral("key %1 %2")
                       .arg(action.code)
                       .arg(action.down ? QStringLiteral("down") : QStringLiteral("up")));
    }
    void moveBy(double, double) override {}
    void postButton(ControllerPointerButton, bool) override {}
    void scroll(qint32, qint32) override {}

private:
    std::function<void(QString)> m_note;
};

// Reports a paired phone and keeps each message beside its wire form. Both lists grow under one
// lock, so index i in one belongs to index i in the other; layoutMessagesAreTheCodecsBytes pairs
// them that way.
class RecordingPhoneLink final : public PhoneLink {
public:
    bool hasPairedPhone() const override { return true; }
    // A message that arrives without bytes is encoded here, which keeps the two lists the same
    // length.
    void sendToPairedPhone(const ControllerMessage& message) override {
        const QMutexLocker lock(&m_mutex);
        m_sent.push_back(message);
        m_encoded.push_back(ControllerWireCodec::encode(message).value());
    }
    // The bytes are kept as given, not encoded again, so a test can compare the server's own
    // writing with the codec's.
    void sendEncodedToPairedPhone(const ControllerMessage& message, const QByteArray& encoded) override {
        const QMutexLocker lock(&m_mutex);
        m_sent.push_back(message);
        m_encoded.push_back(encoded);
    }
    // Returns a copy made under the lock, so a caller can walk it while the server goes on
    // sending.
    std::vector<ControllerMessage> sent() const {
        const QMutexLocker lock(&m_mutex);
        return m_sent;
    }
    // The wire form of each message sent, as the server made it.
    std::vector<QByteArray> encoded() const {
        const QMutexLocker lock(&m_mutex);
        return m_encoded;
    }
    // What was sent once the network steps queued so far have run.
    QStringList types(MacControllerServer& server) const {
        (void)server.realtimeState();
        // realtimeState() above is called for its wait alone. Without it the newest message might
        // not be in the list yet.
        QStringList names;
        for (const ControllerMessage& message : sent())
            names.append(rawValue(message.type));
        return names;
    }

private:
    // Mutable so that the const readers can lock it too.
    mutable QMutex m_mutex;
    std::vector<ControllerMessage> m_sent;
    std::vector<QByteArray> m_encoded;
};

// Sets the key code alone and leaves the other fields at their defaults, so comparing with key(n)
// also checks that no modifier slipped in.
MacKeyBinding key(quint16 code) {
    MacKeyBinding binding;
    binding.keyCode = code;
    return binding;
}

// Holds all that the server's environment points to, so it has to outlive the server: tests
// declare it first, and locals are destroyed in reverse order. The pointer members and the
// notification name are read by start(), so a test that replaces them does so before that call.
struct Harness {
    QTemporaryDir folder;
    // Time stands still until a test advances it, which lets stamps be compared exactly.
    ManualClock clock;
    // The path is built from folder, and members are initialised in the order they are declared,
    // so folder has to stay above this one.
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults")};
    InMemoryNotificationCenter memoryNotifications;
    // In-memory by default; the session bus test points it at a real bus before start().
    NotificationCenter* notifications = &memoryNotifications;
    ApplicationWorkspace* workspace = nullptr;
    QString profileStoreChanged = QString(NotificationCenter::profileStoreChanged);
    MainQueue mainQueue;
    std::shared_ptr<RecordingHidDevice::Journal> gamepad = std::make_shared<RecordingHidDevice::Journal>();
    RecordingPhoneLink phone;
    // Filled by the poster's callback and read by keysReleased(), both under traceMutex.
    QStringList trace;
    QMutex traceMutex;

    // The keys posted up so far (as back-end codes).
    int keysReleased() {
        const QMutexLocker lock(&traceMutex);
        // Counts over the whole life of the Harness, including a second server's releases, and
        // doesn't tell which key went up.
        return int(trace.filter(QRegularExpression(QStringLiteral(" up$"))).size());
    }

    // Can be called again once the earlier server is gone; the new one works on the same folder
    // and defaults, which is how the restart checks see what was saved.
    std::unique_ptr<MacControllerServer> start() {
        MacControllerServerEnvironment environment;
        environment.clock = &clock;
        environment.defaults = defaults;
        // The callback captures this Harness by address, so the Harness must stay in place while a
        // server exists.
        environment.inputEventPoster = std::make_shared<TracingPoster>([this](QString entry) {
            const QMutexLocker lock(&traceMutex);
            trace.append(entry);
        });
        environment.virtualGamepadDeviceFactory = RecordingHidDevice::factory(gamepad);
        environment.notifications = notifications;
        environment.mainQueue = &mainQueue;
        environment.phoneLink = &phone;
        environment.applicationWorkspace = workspace;
        environment.profileStoreChangedNotification = profileStoreChanged;
        environment.debugLogPath = folder.path() + QStringLiteral("/events.log");
        // A fixed address keeps the result independent of the network interfaces of the machine
        // running the test.
        environment.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        return std::make_unique<MacControllerServer>(std::move(environment));
    }

    // Flushes before reading, so that events the server has not yet written out are in the file.
    // The path has to match debugLogPath in start().
    QStringList logEvents(MacControllerServer& server) {
        server.flushDebugLog();
        return test::debugLogEvents(folder.path() + QStringLiteral("/events.log"));
    }

    GamepadConfigurationProfile profile(const QString& name, GamepadProfileOutputMode mode) {
        GamepadConfigurationProfile setup;
        setup.name = name;
        setup.customization = GamepadCustomization().normalized();     // every built-in button shown
        setup.customization.labelOverrides[GameButton::pause] = name;  // tells the layouts apart
        setup.outputMode = mode;
        // Stamped from the manual clock, so setups made without an advance in between share one
        // stamp.
        setup.updatedAt = clock.millisecondsSince1970();
        return setup.normalized();
    }

    // Two stored setups, A active and default, each with its own key table.
    std::pair<GamepadConfigurationProfile, GamepadConfigurationProfile> storeTwoSetups(
        GamepadProfileOutputMode modeA = GamepadProfileOutputMode::keyboard,
        GamepadProfileOutputMode modeB = GamepadProfileOutputMode::keyboard) {
        // Call this before start(): the tables go into the defaults, where the server looks for
        // them when it is created.
        const GamepadConfigurationProfile a = profile(QStringLiteral("Alpha"), modeA);
        const GamepadConfigurationProfile b = profile(QStringLiteral("Beta"), modeB);
        // The stored state lists the setups, then the active ID, then the default ID. Here A takes
        // both places.
        const Result<QByteArray> encoded =
            GamepadConfigurationProfilePersistence::encodeStoredState({{a, b}, a.id, a.id});
        (void)defaults.setData(GamepadConfigurationProfilePersistence::profilesKey, *encoded);
        // A uses codes 1 and 2, B uses 11 and 12, so the code found in a binding tells which setup
        // it came from.
        const ProfileKeyBindingTables tables{
            {a.id, {{GameButton::jump, key(1)}, {GameButton::attack, key(2)}}},
            {b.id, {{GameButton::jump, key(11)}, {GameButton::attack, key(12)}}},
        };
        (void)defaults.setData(MacBindingStore::profileKeyBindingsKey,
                               *MacBindingStore::encodeProfileKeyBindings(tables));
        return {a, b};
    }
};

// The snapshot is the state as the server's callers see it. Comparing it with realtimeState()
// checks that the network side has caught up and holds the same.
MacModelState publishedState(const MacControllerServer& server) {
    return server.makeEditorUndoSnapshot();
}

// Returns the first setup with that name. An unknown name ends the whole test program through
// qFatal, so callers use the result without a check.
const GamepadConfigurationProfile& setupNamed(const MacControllerServer& server, const QString& name) {
    for (const GamepadConfigurationProfile& profile : server.gamepadProfiles()) {
        if (profile.name == name)
            return profile;
    }
    qFatal("no setup named %s", qPrintable(name));
}

// Reads back the name that Harness::profile() wrote as the pause label, which shows whose layout
// this is. Without such a label the result is empty.
QString pauseLabel(const GamepadCustomization& layout) {
    const auto label = layout.labelOverrides.find(GameButton::pause);
    return label == layout.labelOverrides.end() ? QString() : label->second;
}

// The setups of the labelling test, by their place in its list.
enum LabelledSetup { activeSetup, bareSetup, emptiedSetup, ownSetup, customSetup, labelledSetupCount };
using LabelledSetupIDs = std::array<QUuid, labelledSetupCount>;
// A change to the state between two setups messages.
using TableChange = std::function<void(MacModelState&, const LabelledSetupIDs&)>;

// The label expected for an output that has both a key and the south button. For example,
// outputText(22) covers key 22 together with south, where key(22).displayText() covers the key
// alone.
QString outputText(quint16 code) {
    return MacControlOutputBinding{key(code), {VirtualGamepadButton::south}}.summaryText();
}

}  // namespace

// Lets a test table carry a std::function in its column. The macro has to stand at global scope,
// outside the unnamed namespace, and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(TableChange)

class tst_MacControllerServerSetupOperations : public QObject {
    Q_OBJECT

private slots:
    // Follows jump through A, B and back to A: A starts with code 1 and loses it, B shows 11, and
    // A must then still have none. Attack keeps code 2 in A throughout.
    void switchingSetupsKeepsEachSetupsOwnBindingsAndLayout() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        QCOMPARE(server->activeGamepadProfileID(), a.id);

        // Clear jump in A: its own table no longer has it.
        server->updateOutputBinding(MacControlOutputBinding{}, GameButton::jump);
        QVERIFY(!server->keyBindings().contains(GameButton::jump));
        // Moves time on so that the stamp check after the switch can tell a fresh stamp from the
        // one the stored layout had.
        h.clock.advance(std::chrono::milliseconds(1000));

        // One key is held across the switch, so exactly one release is expected. Jump was cleared
        // but not held, so it adds none.
        Access::holdKey(*server, key(2), GameButton::attack);
        server->selectGamepadProfile(b.id, QStringLiteral("mac"));
        QCOMPARE(server->activeGamepadProfileID(), b.id);
        QCOMPARE(server->keyBindings().at(GameButton::jump), key(11));
        QCOMPARE(pauseLabel(server->gamepadCustomization()), QStringLiteral("Beta"));
        // The layout was stored a second earlier on the manual clock, so a match means the switch
        // stamped it anew.
        QCOMPARE(server->gamepadCustomization().updatedAt, h.clock.millisecondsSince1970());
        QVERIFY(h.keysReleased() == 1);
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Switched keypad to Beta"));
        QCOMPARE(server->realtimeState(), publishedState(*server));
        // A switch ends with the layout message, not the whole list of setups. types() has waited
        // for the network steps, so sent().back() below reads the same message.
        QCOMPARE(h.phone.types(*server).last(), QStringLiteral("gamepad_customization"));
        QCOMPARE(pauseLabel(h.phone.sent().back().gamepadCustomization->document()), QStringLiteral("Beta"));
        QVERIFY(h.logEvents(*server).contains(QStringLiteral("gamepad_profile_selected source=mac profile=") +
                                              json::uuidText(b.id)));

        // Back to A: the cleared button stays cleared instead of taking B's binding.
        server->selectGamepadProfile(a.id, QStringLiteral("iphone"));
        QVERIFY(!server->keyBindings().contains(GameButton::jump));
        QVERIFY(!server->outputBindings().contains(GameButton::jump));
        QCOMPARE(server->keyBindings().at(GameButton::attack), key(2));
        QCOMPARE(pauseLabel(server->gamepadCustomization()), QStringLiteral("Alpha"));
        // B's table still has its own jump after the return to A, so neither switch wrote one
        // setup's keys over the other's.
        QCOMPARE(server->profileKeyBindings().at(b.id).at(GameButton::jump), key(11));
        // For the active setup, its stored output table and the outputs in use must be the same.
        QCOMPARE(server->profileOutputBindings().at(a.id), server->outputBindings());

        // A restart reads back what was saved.
        server.reset();
        // The first server is destroyed before this one starts, so the state can only come from
        // the defaults.
        auto again = h.start();
        QCOMPARE(again->activeGamepadProfileID(), a.id);
        QVERIFY(!again->keyBindings().contains(GameButton::jump));
    }

    void aPerButtonEditReleasesTheButtonBeforeItReturns() {
        Harness h;
        // Only A is in controller mode; B keeps the default argument, keyboard.
        h.storeTwoSetups(GamepadProfileOutputMode::controller);
        auto server = h.start();
        // Two buttons are held but only jump is edited, so the test can tell releasing one button
        // from releasing them all.
        Access::holdKey(*server, key(1), GameButton::jump);
        Access::holdKey(*server, key(2), GameButton::attack);
        server->setGamepadOutputButton(VirtualGamepadButton::north, GameButton::jump);
        // The edit waits for the network step: the key is already up and the button no longer down, while
        // the other held button stays down.
        QVERIFY(h.keysReleased() == 1);
        QVERIFY(!Access::isDown(*server, GameButton::jump));
        QVERIFY(Access::isDown(*server, GameButton::attack));
        // A began in controller mode. Giving one button its own gamepad output makes the setup
        // custom.
        QCOMPARE(server->activeOutputMode(), GamepadProfileOutputMode::custom);
        QCOMPARE(server->lastReceivedEvent(),
                 QStringLiteral("Mapped Action 1 to ") + shortLabel(VirtualGamepadButton::north));
        QCOMPARE(server->realtimeState(), publishedState(*server));
        // The whole list is compared, not just its last entry: the edit sends one setups message,
        // and neither it nor the start sends anything else.
        QCOMPARE(h.phone.types(*server), QStringList{QStringLiteral("gamepad_profiles")});
        // What was edited is what a restart finds.
        server.reset();
        auto again = h.start();
        // The edit swaps only the gamepad button. Key 1, which came from A's stored key table,
        // stays beside north.
        const MacControlOutputBinding expected{key(1), {VirtualGamepadButton::north}};
        QCOMPARE(again->outputBindings().at(GameButton::jump), expected);
    }

    void undoSnapshotsRestoreExactly() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups(GamepadProfileOutputMode::keyboard);
        auto server = h.start();
        const MacModelState before = server->makeEditorUndoSnapshot();
        // Two snapshots with no edit between them must be equal; otherwise the comparisons below
        // would prove nothing.
        QCOMPARE(server->makeEditorUndoSnapshot(), before);

        // The edits touch the mode, the outputs, the keys and the list of setups, so the restore
        // has to bring back each of these parts.
        server->setOutputMode(GamepadProfileOutputMode::custom);
        server->setGamepadOutputButton(VirtualGamepadButton::west, GameButton::dash);
        server->setKeyBinding(key(30), GameButton::jump);
        // Applying a list that holds only Alpha removes Beta and its key table with it, as the
        // next check confirms.
        server->applyGamepadProfileState({setupNamed(*server, QStringLiteral("Alpha"))}, a.id, a.id);
        QVERIFY(!server->profileKeyBindings().contains(b.id));
        QVERIFY(server->makeEditorUndoSnapshot() != before);

        // Without this step the restored stamp would equal the old one, and the check for a new
        // stamp could not fail.
        h.clock.advance(std::chrono::milliseconds(3000));
        // Key 30 belongs to the edited binding and is absent from the snapshot. The restore must
        // still release it, or it would stay pressed with no binding left to let it go.
        Access::holdKey(*server, key(30), GameButton::jump);
        server->restoreEditorUndoSnapshot(before, QStringLiteral("Set Output"));
        QVERIFY(h.keysReleased() == 1);
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Set Output"));
        MacModelState restored = server->makeEditorUndoSnapshot();
        // Only the published layout's stamp is new.
        QCOMPARE(restored.gamepadCustomization.updatedAt, h.clock.millisecondsSince1970());
        // The stamp is put back by hand so that one comparison can cover the whole remaining
        // state.
        restored.gamepadCustomization.updatedAt = before.gamepadCustomization.updatedAt;
        QCOMPARE(restored, before);
        QCOMPARE(server->activeOutputMode(), GamepadProfileOutputMode::keyboard);
        QCOMPARE(server->realtimeState(), publishedState(*server));
        QCOMPARE(h.phone.types(*server).last(), QStringLiteral("gamepad_profiles"));

        // What was restored is what a restart finds.
        server.reset();
        auto again = h.start();
        // Code 11 is Beta's stored jump key, so both the removed setup and its table have reached
        // the defaults again.
        QCOMPARE(again->profileKeyBindings().at(b.id).at(GameButton::jump), key(11));
        QCOMPARE(again->gamepadProfiles().size(), std::size_t(2));
    }

    // The released column tells whether the held jump goes up. When nothing can be launched the
    // input stays down; it is let go only once there is an application to start.
    void launchingTheAttachedApplication_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("released");
        // No setup has this name. The test turns it into a new random ID, which matches none of
        // the stored ones.
        QTest::newRow("no such setup")
            << QStringLiteral("missing") << QStringLiteral("No keypad setup found for launch") << false;
        QTest::newRow("no application")
            << QStringLiteral("Beta") << QStringLiteral("No application attached to Beta") << false;
        QTest::newRow("application gone")
            << QStringLiteral("Gone") << QStringLiteral("Couldn’t find Gone App") << false;
        QTest::newRow("launched") << QStringLiteral("Alpha") << QStringLiteral("Launched Marker") << true;
    }
    void launchingTheAttachedApplication() {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        QFETCH(bool, released);
        Harness h;
        // The real desktop lookup, which finds only what main placed in the folders named by the
        // XDG variables.
        GioApplicationWorkspace workspace;
        h.workspace = &workspace;
        GamepadConfigurationProfile alpha =
            h.profile(QStringLiteral("Alpha"), GamepadProfileOutputMode::keyboard);
        GamepadProfileLaunchTarget marker;
        marker.displayName = QStringLiteral("Marker");
        // This is the file name of the desktop entry that main writes; the two have to agree.
        marker.bundleIdentifier = QStringLiteral("org.example.SetupMarker.desktop");
        alpha.launchTarget = marker;
        GamepadConfigurationProfile gone =
            h.profile(QStringLiteral("Gone"), GamepadProfileOutputMode::keyboard);
        GamepadProfileLaunchTarget missing;
        missing.displayName = QStringLiteral("Gone App");
        // Neither this name nor the path below leads to an application, so no way of looking it up
        // can succeed.
        missing.bundleIdentifier = QStringLiteral("org.example.NotInstalled");
        missing.filePath = QStringLiteral("/nowhere/gone.desktop");
        gone.launchTarget = missing;
        const GamepadConfigurationProfile beta =
            h.profile(QStringLiteral("Beta"), GamepadProfileOutputMode::keyboard);
        (void)h.defaults.setData(GamepadConfigurationProfilePersistence::profilesKey,
                                 *GamepadConfigurationProfilePersistence::encodeStoredState(
                                     {{alpha, beta, gone}, alpha.id, alpha.id}));
        auto server = h.start();
        // Held before the request so that the released column has something to observe.
        Access::holdKey(*server, key(1), GameButton::jump);

        // Left empty for Alpha, which checks that a request without an ID falls back to the active
        // setup.
        std::optional<QUuid> id;
        if (setup == QLatin1String("missing"))
            id = QUuid::createUuid();
        else if (setup != QLatin1String("Alpha"))
            id = setupNamed(*server, setup).id;  // Alpha: none given, the active setup
        server->launchAttachedApplication(id, QStringLiteral("iphone"));
        // Retries while events are processed, because the outcome is reported on a later turn of
        // the main queue.
        QTRY_COMPARE(server->lastReceivedEvent(), expected);
        QCOMPARE(!Access::isDown(*server, GameButton::jump), released);
        if (released) {
            // The file appears only if the entry's touch command really ran. That happens in a
            // separate process, hence the wait of up to ten seconds.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir::temp().filePath(QStringLiteral("setup-marker"))),
                                     10000);
            QVERIFY(h.logEvents(*server).contains(
                QStringLiteral("launch_application source=iphone profile=") + json::uuidText(alpha.id) +
                QStringLiteral(" bundle=org.example.SetupMarker.desktop")));
        }
        // Asking to launch Beta's or Gone's application by ID does not make that setup active.
        QCOMPARE(server->activeGamepadProfileID(), alpha.id);
    }

    // Covers an application that is found but won't start. Its input is released all the same,
    // unlike the cases where no application is found.
    void aRejectedLaunchIsReportedWithInputReleased() {
        Harness h;
        FakeApplicationWorkspace workspace;
        const DesktopApplication app{QStringLiteral("org.example.Tool.desktop"),
                                     QStringLiteral("/apps/org.example.Tool.desktop"),
                                     QStringLiteral("Tool")};
        workspace.addApplication(app);
        // Makes the launch fail after the lookup has succeeded.
        workspace.setLaunchError(QStringLiteral("no display"));
        h.workspace = &workspace;
        GamepadConfigurationProfile alpha =
            h.profile(QStringLiteral("Alpha"), GamepadProfileOutputMode::keyboard);
        GamepadProfileLaunchTarget target;
        target.displayName = QStringLiteral("Tool");
        // Only the path is given and no bundle identifier, so the application has to be found by
        // its file.
        target.filePath = app.filePath;
        alpha.launchTarget = target;
        (void)h.defaults.setData(
            GamepadConfigurationProfilePersistence::profilesKey,
            *GamepadConfigurationProfilePersistence::encodeStoredState({{alpha}, alpha.id, alpha.id}));
        auto server = h.start();
        Access::holdKey(*server, key(1), GameButton::jump);
        server->launchAttachedApplication(std::nullopt, QStringLiteral("mac"));
        // The outcome comes on a later turn of the main queue, never inside the request.
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("None"));
        // Only the start is compared, since the reason for the failure follows it.
        QTRY_VERIFY(server->lastReceivedEvent().startsWith(QStringLiteral("Couldn’t launch Tool: ")));
        QVERIFY(!Access::isDown(*server, GameButton::jump));
        // The failure has to be the last event logged. The error text comes after the compared
        // part and is left open.
        QVERIFY(h.logEvents(*server).last().startsWith(
            QStringLiteral("launch_application_failed source=mac profile=") + json::uuidText(alpha.id) +
            QStringLiteral(" error=")));
    }

    void setupsMessageLabelsEachSetupWithItsOwnBindings() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        // With B active, A is the setup whose label must come from its own stored keys and not
        // from the ones in use.
        server->selectGamepadProfile(b.id, QStringLiteral("mac"));
        server->setDefaultGamepadProfile(b.id, QStringLiteral("mac"));
        (void)server->realtimeState();
        const ControllerMessage message = h.phone.sent().back();
        QCOMPARE(rawValue(message.type), QStringLiteral("gamepad_profiles"));
        QVERIFY(message.gamepadProfiles);
        std::map<QUuid, QString> jumpLabels;
        for (const GamepadProfilePayload& payload : *message.gamepadProfiles) {
            // Each payload is a setup in JSON form, so it is decoded back before its label can be
            // read.
            const auto setup = json::decodeJsonValue<GamepadConfigurationProfile>(payload);
            QVERIFY(setup);
            jumpLabels[setup->id] = setup->customization.labelOverrides.at(GameButton::jump);
        }
        // Each setup keeps its own code, 1 for A and 11 for B, although only B's table is in use.
        QCOMPARE(jumpLabels.at(a.id), key(1).displayText());
        QCOMPARE(jumpLabels.at(b.id), key(11).displayText());
    }

    // A setups message after a change labels each setup from the tables it shows then, though it keeps what
    // the message before wrote for the setups the change left alone. The active setup and one without tables
    // of its own show the state's tables; one whose own key table is empty shows the state's keys; the others
    // show their own, and a custom one its own outputs too. Jump is labelled with its output's text, and a
    // keyboard-only output's text is its key's.
    void setupsFollowTheTablesTheirLabelsComeFrom_data() {
        QTest::addColumn<TableChange>("change");
        QTest::addColumn<QStringList>("jumpLabels");  // in the setups' order
        // The label of an output that is a key alone.
        const auto k = [](quint16 code) { return key(code).displayText(); };
        // The starting point, in the order active, bare, emptied, own, custom. The first three
        // show the state's key 1, the fourth its own key 11, the last its own output with key 22.
        // The active setup's own table says 31, which must not show.
        QTest::newRow("nothing") << TableChange([](MacModelState&, const LabelledSetupIDs&) {})
                                 << QStringList{k(1), k(1), k(1), k(11), outputText(22)};
        // The outputs are rebuilt from the keys, so all three setups that lean on the state move
        // from 1 to 5.
        QTest::newRow("the state's keys") << TableChange([](MacModelState& state, const LabelledSetupIDs&) {
            state.keyBindings[GameButton::jump] = key(5);
            state.outputBindings = MacControlOutputBinding::outputBindingsFromKeyBindings(state.keyBindings);
        }) << QStringList{k(5), k(5), k(5), k(11), outputText(22)};
        // Only the outputs change and the key table keeps 1. The active and bare setups follow the
        // outputs to 6, while the emptied one reads the keys and stays at 1.
        QTest::newRow("the state's outputs")
            << TableChange([](MacModelState& state, const LabelledSetupIDs&) {
                   state.outputBindings[GameButton::jump] = {key(6), {VirtualGamepadButton::south}};
               })
            << QStringList{outputText(6), outputText(6), k(1), k(11), outputText(22)};
        QTest::newRow("one setup's own keys")
            << TableChange([](MacModelState& state, const LabelledSetupIDs& ids) {
                   state.profileKeyBindings[ids[ownSetup]][GameButton::jump] = key(12);
               })
            << QStringList{k(1), k(1), k(1), k(12), outputText(22)};
        // An empty table of its own sends the setup to the state's keys, so its label goes from 11
        // to 1.
        QTest::newRow("one setup's own keys emptied")
            << TableChange([](MacModelState& state, const LabelledSetupIDs& ids) {
                   state.profileKeyBindings[ids[ownSetup]].clear();
               })
            << QStringList{k(1), k(1), k(1), k(1), outputText(22)};
        // With no table at all the setup falls back to the state's tables. The label is 1 again,
        // but by another route than in the case before.
        QTest::newRow("one setup's own keys dropped")
            << TableChange([](MacModelState& state, const LabelledSetupIDs& ids) {
                   state.profileKeyBindings.erase(ids[ownSetup]);
               })
            << QStringList{k(1), k(1), k(1), k(1), outputText(22)};
        QTest::newRow("one setup's own outputs")
            << TableChange([](MacModelState& state, const LabelledSetupIDs& ids) {
                   state.profileOutputBindings[ids[customSetup]][GameButton::jump] = {
                       key(23), {VirtualGamepadButton::south}};
               })
            << QStringList{k(1), k(1), k(1), k(11), outputText(23)};
        // Without its own outputs the custom setup falls back to its own keys, so 22 with south
        // becomes plain 21.
        QTest::newRow("one setup's own outputs dropped")
            << TableChange([](MacModelState& state, const LabelledSetupIDs& ids) {
                   state.profileOutputBindings.erase(ids[customSetup]);
               })
            << QStringList{k(1), k(1), k(1), k(11), k(21)};
        // The two setups trade roles: the one now active shows the state's 1 instead of its own
        // 11, and the one active before shows its own 31.
        QTest::newRow("another setup active")
            << TableChange([](MacModelState& state, const LabelledSetupIDs& ids) {
                   state.activeGamepadProfileID = ids[ownSetup];
               })
            << QStringList{k(31), k(1), k(1), k(1), outputText(22)};
    }
    void setupsFollowTheTablesTheirLabelsComeFrom() {
        QFETCH(TableChange, change);
        QFETCH(QStringList, jumpLabels);
        Harness h;
        auto server = h.start();
        std::vector<GamepadConfigurationProfile> setups;
        LabelledSetupIDs ids;
        // The index doubles as the LabelledSetup value, so a setup's place in the list, its ID and
        // its expected label line up.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            setups.push_back(h.profile(
                QStringLiteral("Setup %1").arg(i),
                i == customSetup ? GamepadProfileOutputMode::custom : GamepadProfileOutputMode::keyboard));
            ids[i] = setups.back().id;
        }
        MacModelState state = publishedState(*server);
        state.gamepadProfiles = GamepadProfileList(setups);
        state.activeGamepadProfileID = ids[activeSetup];
        // Differs from the active setup's own table, which says 31, so the label reveals which of
        // the two was read.
        state.keyBindings = {{GameButton::jump, key(1)}};
        state.outputBindings = MacControlOutputBinding::outputBindingsFromKeyBindings(state.keyBindings);
        // bareSetup has no entry here while emptiedSetup has an empty one; the two take different
        // paths to their labels.
        state.profileKeyBindings = {{ids[activeSetup], {{GameButton::jump, key(31)}}},
                                    {ids[emptiedSetup], {}},
                                    {ids[ownSetup], {{GameButton::jump, key(11)}}},
                                    {ids[customSetup], {{GameButton::jump, key(21)}}}};
        state.profileOutputBindings = {
            {ids[customSetup], {{GameButton::jump, {key(22), {VirtualGamepadButton::south}}}}}};
        // Captures state by reference, so the second call sends it as changed. The realtimeState()
        // call waits until the message has been written.
        const auto sendSetups = [&] {
            ModelChange setupsMessage(state);
            setupsMessage.message = PhoneSyncMessage::gamepadProfiles;
            server->applyModelChange(setupsMessage);
            (void)server->realtimeState();
        };
        // The first message gives the server texts to keep. Without it the second would be written
        // from scratch and a stale label could not appear.
        sendSetups();
        change(state, ids);
        sendSetups();

        // Reads the bytes rather than the message object, because the reuse of kept texts shows
        // only in what was written.
        const Result<ControllerMessage> message =
            ControllerWireCodec::decode(h.phone.encoded().back(), gamepadCustomizationCoding());
        QVERIFY2(message, qPrintable(message.error()));
        QCOMPARE(message->type, ControllerMessageType::gamepadProfiles);
        QVERIFY(message->gamepadProfiles);
        QStringList labels;
        for (const GamepadProfilePayload& payload : *message->gamepadProfiles) {
            const auto setup = json::decodeJsonValue<GamepadConfigurationProfile>(payload);
            QVERIFY(setup);
            labels.append(setup->customization.labelOverrides.at(GameButton::jump));
        }
        QCOMPARE(labels, jumpLabels);
    }

    // The layout message the server writes from texts kept and spliced is, byte for byte, the message the
    // codec writes whole: for a blank keypad, a template's styled one, and setups holding orientation
    // variants (the same document again, and another one).
    void layoutMessagesAreTheCodecsBytes_data() {
        QTest::addColumn<bool>("styled");   // a template's styled keypad, else a blank one
        QTest::addColumn<int>("variants");  // 0: none, 1: landscape is the document, 2: and another portrait
        QTest::newRow("blank") << false << 0;
        QTest::newRow("template") << true << 0;
        QTest::newRow("template with the same landscape") << true << 1;
        QTest::newRow("template with landscape and another portrait") << true << 2;
        QTest::newRow("blank with variants") << false << 2;
    }
    void layoutMessagesAreTheCodecsBytes() {
        QFETCH(bool, styled);
        QFETCH(int, variants);
        const GamepadCustomization document =
            styled ? makeTemplateCustomization(GamepadControllerTemplate::playStation).normalized()
                   : GamepadCustomization().normalized();
        Harness h;
        GamepadConfigurationProfile active =
            h.profile(QStringLiteral("Alpha"), GamepadProfileOutputMode::keyboard);
        active.customization = document;
        // The levels add up: 1 sets only the landscape variant, 2 sets landscape and portrait.
        if (variants >= 1)
            active.landscapeCustomization = document;
        if (variants >= 2)
            active.portraitCustomization =
                makeTemplateCustomization(GamepadControllerTemplate::nes).normalized();
        const GamepadConfigurationProfile other =
            h.profile(QStringLiteral("Beta"), GamepadProfileOutputMode::keyboard);
        (void)h.defaults.setData(GamepadConfigurationProfilePersistence::profilesKey,
                                 *GamepadConfigurationProfilePersistence::encodeStoredState(
                                     {{active, other}, active.id, active.id}));
        auto server = h.start();
        // Moves jump away and then back, so both updates are real changes and the second returns
        // to the stored document.
        GamepadCustomization moved = document;
        moved.setCenter(GamepadControlIdentity::builtin(GameButton::jump), 0.25, 0.75);
        server->updateGamepadCustomization(moved.normalized());
        server->updateGamepadCustomization(document);
        (void)server->realtimeState();
        const std::vector<ControllerMessage> sent = h.phone.sent();
        const std::vector<QByteArray> encoded = h.phone.encoded();
        int layouts = 0;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            if (sent[i].type != ControllerMessageType::gamepadCustomization)
                continue;
            ++layouts;
            // The server's bytes must equal a full encoding of the same message, so a text kept
            // from before the move would show as a difference.
            QCOMPARE(encoded[i], ControllerWireCodec::encode(sent[i]).value());
        }
        // One message for each update. The count also stops the test from passing when the loop
        // has found no layout to compare.
        QCOMPARE(layouts, 2);
    }

    void externalUpdatesApplyTheCarriedStateOrReload_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("carried state") << QStringLiteral("carried");
        QTest::newRow("state as text: the stored records") << QStringLiteral("text");
    }
    void externalUpdatesApplyTheCarriedStateOrReload() {
        QFETCH(QString, kind);
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        // Gamma is never written to the defaults by the test, so finding it there later proves
        // that the carried state was applied and saved.
        const GamepadConfigurationProfile c =
            h.profile(QStringLiteral("Gamma"), GamepadProfileOutputMode::controller);

        // The map names no source, and in both cases the server's messages say cli.
        QVariantMap userInfo;
        // The active ID is a random one that matches no setup, and there is no default.
        const QByteArray state = *GamepadConfigurationProfilePersistence::encodeStoredState(
            {{b, c}, QUuid::createUuid(), std::nullopt});
        if (kind == QLatin1String("carried")) {
            userInfo[QStringLiteral("profileStateData")] = state;
            userInfo[QStringLiteral("keyBindingsData")] =
                QByteArray(R"({"jump":{"keyCode":50,"modifiers":0}})");
            // Key tables that can't be read don't stop the update: the setups and the jump key
            // beside them still apply.
            userInfo[QStringLiteral("profileKeyBindingsData")] = QByteArray("not json");
        } else {
            // The same bytes as a string are not taken as a carried state, so the server goes to
            // the stored records instead.
            userInfo[QStringLiteral("profileStateData")] = QString::fromUtf8(state);
        }
        // What another process left in the defaults: B active.
        (void)h.defaults.setData(
            GamepadConfigurationProfilePersistence::profilesKey,
            *GamepadConfigurationProfilePersistence::encodeStoredState({{a, b}, b.id, a.id}));

        // Posted only after the defaults have been written, because the text case reads them when
        // the notice arrives.
        QVERIFY(h.memoryNotifications.post(QString(NotificationCenter::profileStoreChanged), userInfo));
        if (kind == QLatin1String("carried")) {
            QTRY_COMPARE(server->lastReceivedEvent(), QStringLiteral("Applied keypad profiles from cli"));
            QCOMPARE(server->activeGamepadProfileID(), b.id);  // unknown active: the first setup
            QCOMPARE(server->defaultGamepadProfileID(), b.id);
            QCOMPARE(server->keyBindings().at(GameButton::jump), key(50));
            // The carried key 50 replaces 11 in the table of B, the setup that became active.
            QCOMPARE(server->profileKeyBindings().at(b.id).at(GameButton::jump), key(50));
            // A is not in the carried list, so its key table goes with it.
            QVERIFY(!server->profileKeyBindings().contains(a.id));
            QVERIFY(h.logEvents(*server).contains(
                QStringLiteral("gamepad_profiles_applied_from_notification source=cli profile=") +
                json::uuidText(b.id)));
            // Finishes the pending saves, since the next step reads the defaults directly and not
            // through the server.
            server->flushPendingSaves();
            const auto stored =
                GamepadConfigurationProfilePersistence(h.defaults, h.clock).load(std::nullopt);
            QCOMPARE(stored.profiles.size(), std::size_t(2));
            QCOMPARE(stored.profiles.back().id, c.id);
        } else {
            QTRY_COMPARE(server->lastReceivedEvent(), QStringLiteral("Reloaded keypad profiles from cli"));
            QCOMPARE(server->activeGamepadProfileID(), b.id);
            // Code 11 comes from B's stored table: the reload took B as active from the defaults,
            // where A had been active at the start.
            QCOMPARE(server->keyBindings().at(GameButton::jump), key(11));
            QVERIFY(h.logEvents(*server).contains(
                QStringLiteral("gamepad_profiles_reloaded source=cli profile=") + json::uuidText(b.id)));
        }
        QCOMPARE(h.phone.types(*server).last(), QStringLiteral("gamepad_profiles"));
        QCOMPARE(server->realtimeState(), publishedState(*server));
    }

    void anExternalUpdateArrivesOverTheSessionBus() {
        if (!SessionBusNotificationCenter::isAvailable())
            QSKIP("no session bus");
        // Declared before the Harness and the server, so it is destroyed after both and the
        // server's pointer to it stays valid.
        SessionBusNotificationCenter bus;
        Harness h;
        h.notifications = &bus;
        // Other suites' servers listen on the same bus: a name of this process's own reaches only this one.
        h.profileStoreChanged = QStringLiteral("com.larkspan.TaveloMac.profileStoreChangedSetupOps%1")
                                    .arg(QCoreApplication::applicationPid());
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        GamepadConfigurationProfile renamed = b;
        // Only the name changes and the ID stays, so the server must treat it as the same setup.
        renamed.name = QStringLiteral("Beta from the command line");
        QVariantMap userInfo;
        userInfo[QStringLiteral("profileStateData")] =
            *GamepadConfigurationProfilePersistence::encodeStoredState({{a, renamed}, renamed.id, a.id});

        // A second centre does the posting, so the notice does not come from the object the server
        // was given.
        SessionBusNotificationCenter poster;
        QVERIFY(poster.post(h.profileStoreChanged, userInfo));
        QTRY_COMPARE(server->lastReceivedEvent(), QStringLiteral("Applied keypad profiles from cli"));
        QCOMPARE(server->activeGamepadProfileID(), b.id);
        QCOMPARE(setupNamed(*server, QStringLiteral("Beta from the command line")).id, b.id);
        // The phone is sent the new setups.
        (void)server->realtimeState();
        const ControllerMessage message = h.phone.sent().back();
        QCOMPARE(rawValue(message.type), QStringLiteral("gamepad_profiles"));
        QCOMPARE(message.gamepadProfileID, b.id);
        QCOMPARE(message.gamepadProfiles->size(), std::size_t(2));
    }
};

// Sets up files and environment first and creates the application object after that. The temporary
// folder lasts until main returns, so the entry is there for the whole run.
int main(int argc, char** argv) {
    // The launch test finds its desktop entry in an applications folder of its own.
    QTemporaryDir data;
    QDir().mkpath(data.filePath(QStringLiteral("applications")));
    QFile entry(data.filePath(QStringLiteral("applications/org.example.SetupMarker.desktop")));
    if (!entry.open(QIODevice::WriteOnly))
        return 1;
    // Running the entry creates an empty marker file, which the launch test waits for.
    entry.write("[Desktop Entry]\nType=Application\nName=Marker\nExec=touch " +
                QFile::encodeName(QDir::temp().filePath(QStringLiteral("setup-marker"))) + "\n");
    entry.close();
    // A marker left by an earlier run would let the launch test pass without anything being
    // launched.
    QFile::remove(QDir::temp().filePath(QStringLiteral("setup-marker")));
    // Set before any desktop lookup, because GLib reads these variables once and keeps the result.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // Names a folder that is not created, so applications installed on the machine are not found
    // through it.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.filePath(QStringLiteral("none"))));
    QCoreApplication app(argc, argv);
    tst_MacControllerServerSetupOperations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MacControllerServerSetupOperations.moc"
