/*
 * Runs MacControllerServer against a temporary settings folder, a hand-moved clock, recording
 * output devices and a recording phone link, and checks what it loads, publishes, stores, logs and
 * sends. Harness owns these parts and builds the server with pointers to them, so it has to
 * outlive the server. Start-up reads the active setup first and the rest on demand, and many tests
 * turn on when that happens. Changes reach the screens on the calling thread, while disk writes,
 * network work and the log run on queues. A test therefore flushes, or waits with QTRY, before it
 * looks at their results.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "output/RecordingHidDevice.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/MainQueue.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/TaveloMacIPC.h"
#include "server/MacBindingResolution.h"
#include "server/MacBindingStore.h"
#include "server/MacControllerServer.h"
#include "server/pairing/ServerIdentity.h"
#include "server/sockets/ControllerTransport.h"
#include "support/MacControllerServerTestAccess.h"
#include "support/ServerTestSupport.h"
#include "support/UnwritableSetting.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;

namespace {

// A keyboard back-end that notes what it posts in the test's trace.
class TracingPoster final : public InputEventPoster {
public:
    // The callback runs on whichever thread posts the keys, so the function passed in has to do
    // its own locking, as Harness::note does.
    explicit TracingPoster(std::function<void(QString)> note) : m_note(std::move(note)) {}
    QString name() const override { return QStringLiteral("tracing"); }
    bool isAvailable() const override { return true; }
    // One trace entry per action, in the order posted, such as "key 28 up". The number is the code
    // in the action and not the Mac key code: a test that holds key(36) sees 28 here.
    void postKeyActions(std::span<const KeyAction> actions) override {
        for (const KeyAction& action : actions)
            m_note(QStringLiteral("key %1 %2")
                       .arg(action.code)
                       .arg(action.down ? QStringLiteral("down") : QStringLiteral("up")));
    }
    // Pointer input leaves no entry, so an exact comparison of the trace covers keys and signals
    // alone.
    void moveBy(double, double) override {}
    void postButton(ControllerPointerButton, bool) override {}
    void scroll(qint32, qint32) override {}

private:
    std::function<void(QString)> m_note;
};

// A phone link that notes each message.
class TracingPhoneLink final : public PhoneLink {
public:
    bool hasPairedPhone() const override { return paired; }
    // Locked together with sent(), because messages are handed over by the server's network side
    // while the test thread reads them.
    void sendToPairedPhone(const ControllerMessage& message) override {
        const QMutexLocker lock(&m_mutex);
        m_sent.push_back(message);
    }
    // Returns a copy, so a test can keep an earlier list and compare it with a later one.
    std::vector<ControllerMessage> sent() const {
        const QMutexLocker lock(&m_mutex);
        return m_sent;
    }
    // Atomic because a test switches it while a server is alive that may ask from another thread.
    std::atomic<bool> paired = true;

private:
    mutable QMutex m_mutex;
    std::vector<ControllerMessage> m_sent;
};

// Members are built from top to bottom and destroyed in reverse: the folder comes first because
// the defaults live inside it. The server holds plain pointers to the clock, notification centre,
// main queue and phone, so a test declares its Harness before its server.
struct Harness {
    QTemporaryDir folder;
    ManualClock clock;
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults")};
    InMemoryNotificationCenter notifications;
    MainQueue mainQueue;
    // Shared with the factory, so events stay readable whether or not the device that recorded
    // them still exists.
    std::shared_ptr<RecordingHidDevice::Journal> gamepad = std::make_shared<RecordingHidDevice::Journal>();
    TracingPhoneLink phone;
    QStringList trace;
    QMutex traceMutex;
    QStringList writes;
    QMutex writesMutex;
    // Copied into the environment by start(), so a test that wants other addresses has to change
    // them before that.
    QStringList localAddresses{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.7")};

    void note(const QString& entry) {
        const QMutexLocker lock(&traceMutex);
        trace.append(entry);
    }

    // Notes each key written from now on as its write lands (on the storage thread), until `stopWatching`.
    void watchWrites() {
        // The observer captures the harness and is called from the storage thread, hence the lock
        // around the list.
        defaults.setWriteObserver([this](const QString& key) {
            const QMutexLocker lock(&writesMutex);
            writes.append(key);
        });
    }
    void stopWatching() { defaults.setWriteObserver({}); }
    // Copies under the lock, as writes may still be landing while the test compares.
    QStringList written() {
        const QMutexLocker lock(&writesMutex);
        return writes;
    }

    // Each call builds a new server on the same folder, which is how tests play a restart. The
    // earlier server should be gone first, so that its pending writes have landed.
    std::unique_ptr<MacControllerServer> start(std::optional<ModelStartRead> readAhead = std::nullopt) {
        MacControllerServerEnvironment environment;
        // The lambda keeps the read and hands out a copy at each call. Without a read-ahead the
        // member stays unset and the server reads the stores itself.
        if (readAhead)
            environment.modelStartReadAhead = [read = std::move(*readAhead)] { return read; };
        environment.clock = &clock;
        // The server works on a copy of the defaults object. Tests count on the two acting as one:
        // an observer set on the harness sees the server's writes, and notices of unreadable
        // records show up here.
        environment.defaults = defaults;
        environment.inputEventPoster =
            std::make_shared<TracingPoster>([this](QString entry) { note(entry); });
        environment.virtualGamepadDeviceFactory = RecordingHidDevice::factory(gamepad);
        environment.notifications = &notifications;
        environment.mainQueue = &mainQueue;
        environment.phoneLink = &phone;
        environment.debugLogPath = folder.path() + QStringLiteral("/events.log");
        environment.localIPv4Addresses = [addresses = localAddresses] { return addresses; };
        environment.listenOnLoopbackOnly = true;
        environment.transportFactory = ControllerTransport::linkedFactory();
        return std::make_unique<MacControllerServer>(std::move(environment));
    }

    // The debug log's events without their time stamps, once the log queue has written them.
    QStringList logEvents(MacControllerServer& server) {
        // The log is written by a queue of its own; without the flush the latest lines might not
        // be in the file yet.
        server.flushDebugLog();
        return test::debugLogEvents(folder.path() + QStringLiteral("/events.log"));
    }

    // Normalized, so that storing and loading it again need not change anything. The time stamp is
    // the manual clock's, which makes it differ from later ones once a test advances the clock.
    GamepadConfigurationProfile profile(const QString& name, GamepadProfileOutputMode mode) {
        GamepadConfigurationProfile setup;
        setup.name = name;
        setup.customization = GamepadCustomization::makeDefaultKeypad();
        setup.outputMode = mode;
        setup.updatedAt = clock.millisecondsSince1970();
        return setup.normalized();
    }

    // `count` setups stored, the one at `activeIndex` active and default, its document the last layout.
    std::vector<GamepadConfigurationProfile> storeSetups(int count, int activeIndex) {
        // Names count from 1 and indexes from 0, so the setup at index 4 is called Setup 5.
        std::vector<GamepadConfigurationProfile> setups;
        for (int i = 0; i < count; ++i)
            setups.push_back(
                profile(QStringLiteral("Setup %1").arg(i + 1), GamepadProfileOutputMode::keyboard));
        const QUuid active = setups[std::size_t(activeIndex)].id;
        storeProfiles(setups, active, active);
        // The last layout is stored to match the active setup. A start puts that layout into the
        // active setup, so another one here would change the setup on loading.
        GamepadConfigurationProfilePersistence store(defaults, clock);
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // vector; the lambda gives it a void function to leave. A failure is recorded, but the
        // setups are still returned.
        [&] {
            QVERIFY(store.saveStoredGamepadCustomization(setups[std::size_t(activeIndex)].customization));
        }();
        return setups;
    }

    // Stores the list directly under its key, without a server, and accepts identifiers that no
    // setup has.
    void storeProfiles(const std::vector<GamepadConfigurationProfile>& profiles, std::optional<QUuid> active,
                       std::optional<QUuid> defaultID) {
        const Result<QByteArray> encoded =
            GamepadConfigurationProfilePersistence::encodeStoredState({profiles, active, defaultID});
        QVERIFY(encoded);
        QVERIFY(defaults.setData(GamepadConfigurationProfilePersistence::profilesKey, *encoded));
    }
};

// Modifiers are raw bits, and the sequence is left at its default.
MacKeyBinding key(quint16 code, quint8 modifiers = 0) {
    MacKeyBinding binding;
    binding.keyCode = code;
    binding.modifiers = MacKeyModifiers{modifiers};
    return binding;
}

// The undo snapshot holds the model fields as published to the screens. Comparing it with
// realtimeState() shows that the network side's copies have caught up.
MacModelState publishedState(const MacControllerServer& server) {
    return server.makeEditorUndoSnapshot();
}

}  // namespace

// Lets ModelChange::Store be a column in the tables of failed saves.
Q_DECLARE_METATYPE(ModelChange::Store)

class tst_MacControllerServer : public QObject {
    Q_OBJECT

private slots:
    void freshStartUpUsesDefaultsAndWritesEverythingBack() {
        Harness h;
        auto server = h.start();

        QCOMPARE(server->statusText(), QStringLiteral("Stopped"));
        QCOMPARE(server->clientName(), QStringLiteral("No client"));
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("None"));
        QCOMPARE(server->port(), quint16(8765));
        QVERIFY(!server->isRunning());
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(server->pairingCode()).hasMatch());
        // The code shown to the user and the one the server accepts are held apart, and must be
        // equal from the start.
        QCOMPARE(Access::activePairingCode(*server), server->pairingCode());
        // One URL per local address, in the order the environment lists them.
        QCOMPARE(server->localURLs(), (QStringList{QStringLiteral("ws://192.168.1.20:8765"),
                                                   QStringLiteral("ws://10.0.0.7:8765")}));
        QVERIFY(server->accessibilityTrusted());

        // The starter list, its first setup "Current Setup" active and default, with the default bindings.
        QVERIFY(server->gamepadProfiles().size() > 1);
        const GamepadConfigurationProfile first = server->gamepadProfiles().front();
        QCOMPARE(first.name, QStringLiteral("Current Setup"));
        QCOMPARE(server->activeGamepadProfileID(), first.id);
        QCOMPARE(server->defaultGamepadProfileID(), first.id);
        QCOMPARE(server->keyBindings(), MacKeyBinding::defaultBindings());
        // The empty third argument means that no outputs are stored, so the outputs follow from
        // the first setup's mode and the default keys.
        QCOMPARE(server->outputBindings(), MacBindingResolution::effectiveOutputBindings(
                                               first.outputMode, MacKeyBinding::defaultBindings(), {}));
        QCOMPARE(server->realtimeState(), publishedState(*server));

        // Everything is written back under the current keys, the start setup with its own binding entries.
        MacBindingStore stored(h.defaults);
        // One entry, although the starter list has more than one setup: the setups that were not
        // started get no key table of their own.
        QCOMPARE(stored.loadProfileKeyBindings(),
                 (ProfileKeyBindingTables{{first.id, MacKeyBinding::defaultBindings()}}));
        // Loading with no key tables keeps derived outputs out, so the entry found must really be
        // stored.
        QVERIFY(stored.loadProfileOutputBindings({}).contains(first.id));
        QVERIFY(h.defaults.data(MacBindingStore::keyBindingsKey));
        QVERIFY(h.defaults.data(MacBindingStore::outputBindingsKey));
        QVERIFY(h.defaults.data(GamepadConfigurationProfilePersistence::lastLayoutKey));
        GamepadConfigurationProfilePersistence store(h.defaults, h.clock);
        const auto reloaded = store.load(std::nullopt);
        QCOMPARE(reloaded.activeProfileID, first.id);
        QCOMPARE(reloaded.profiles.size(), server->gamepadProfiles().size());
        QVERIFY(!h.defaults.string(ServerIdentity::defaultsKey).value_or(QString()).isEmpty());
        QCOMPARE(server->serverID(), *h.defaults.string(ServerIdentity::defaultsKey));

        // Making the server writes no status record: the start writes it, or a command of the command line
        // (as here) before that.
        server->flushPendingSaves();
        // Checked after a flush, so a status write that was merely still pending could not slip
        // through.
        QVERIFY(!h.defaults.data(TaveloMacIPC::runtimeStatusDefaultsKey));
        // The record is read right after this call with no flush between, so the forced write has
        // to have landed on return.
        server->publishRuntimeStatus(true);
        const auto status = json::decodeJson<TaveloMacRuntimeStatus>(
            *h.defaults.data(TaveloMacIPC::runtimeStatusDefaultsKey));
        QVERIFY(status);
        QCOMPARE(status->activeGamepadProfileID, first.id);
        QCOMPARE(status->pairingCode, server->pairingCode());
        QCOMPARE(status->statusText, QStringLiteral("Stopped"));

        // A second start keeps the identity and finds the same setups.
        const QString identity = server->serverID();
        // Ends the first server before the second opens the same stores.
        server.reset();
        auto again = h.start();
        QCOMPARE(again->serverID(), identity);
        QCOMPARE(again->activeGamepadProfileID(), first.id);
    }

    // The default setup wins over the one that was active last. If the default is unknown, the
    // active one takes its place, and if both are unknown, the first setup takes both roles.
    void startUpMakesTheDefaultSetupActive_data() {
        QTest::addColumn<int>("storedActive");  // index into the three setups, -1 for an unknown id
        QTest::addColumn<int>("storedDefault");
        QTest::addColumn<int>("expectedActive");
        QTest::addColumn<int>("expectedDefault");
        // Setup 2 is the default while setup 0 was active, so the start ends with setup 2 in both
        // roles.
        QTest::newRow("default differs from active") << 0 << 2 << 2 << 2;
        QTest::newRow("unknown default, known active") << 1 << -1 << 1 << 1;
        QTest::newRow("neither known") << -1 << -1 << 0 << 0;
    }
    void startUpMakesTheDefaultSetupActive() {
        QFETCH(int, storedActive);
        QFETCH(int, storedDefault);
        QFETCH(int, expectedActive);
        QFETCH(int, expectedDefault);
        Harness h;
        const std::vector<GamepadConfigurationProfile> setups{
            h.profile(QStringLiteral("One"), GamepadProfileOutputMode::keyboard),
            h.profile(QStringLiteral("Two"), GamepadProfileOutputMode::custom),
            h.profile(QStringLiteral("Three"), GamepadProfileOutputMode::controller)};
        const auto idAt = [&](int index) {
            // A fresh UUID plays an identifier that belongs to no stored setup.
            return index < 0 ? QUuid::createUuid() : setups[std::size_t(index)].id;
        };
        h.storeProfiles(setups, idAt(storedActive), idAt(storedDefault));

        auto server = h.start();
        QCOMPARE(server->gamepadProfiles().size(), setups.size());
        QCOMPARE(server->activeGamepadProfileID(), setups[std::size_t(expectedActive)].id);
        QCOMPARE(server->defaultGamepadProfileID(), setups[std::size_t(expectedDefault)].id);
        QCOMPARE(server->gamepadCustomization(),
                 setups[std::size_t(expectedActive)].customization.normalized());
        // The store is written back with the start setup as the active one.
        const auto reloaded = GamepadConfigurationProfilePersistence(h.defaults, h.clock).load(std::nullopt);
        QCOMPARE(reloaded.activeProfileID, setups[std::size_t(expectedActive)].id);
        QCOMPARE(server->realtimeState(), publishedState(*server));
    }

    void startUpResolvesTheStartSetupsBindings_data() {
        QTest::addColumn<GamepadProfileOutputMode>("mode");
        QTest::addRow("keyboard") << GamepadProfileOutputMode::keyboard;
        QTest::addRow("controller") << GamepadProfileOutputMode::controller;
        QTest::addRow("custom") << GamepadProfileOutputMode::custom;
    }
    void startUpResolvesTheStartSetupsBindings() {
        QFETCH(GamepadProfileOutputMode, mode);
        Harness h;
        const GamepadConfigurationProfile setup = h.profile(QStringLiteral("Game"), mode);
        h.storeProfiles({setup}, setup.id, setup.id);
        // Global keys: jump on Space. The setup's own keys move dash; its own outputs map custom1 to Home.
        MacBindingStore bindings(h.defaults);
        // Three records disagree on purpose: global jump on 49, the setup's dash on 2, and its own
        // output for custom1. What the server ends up with shows which record it used.
        QVERIFY(bindings.saveKeyBindings({{GameButton::jump, key(49)}}));
        QVERIFY(bindings.saveProfileKeyBindings({{setup.id, {{GameButton::dash, key(2)}}}}));
        const MacControlOutputBinding home{std::nullopt, {VirtualGamepadButton::home}};
        QVERIFY(h.defaults.setData(MacBindingStore::profileOutputBindingsKey,
                                   "{\"" + json::uuidText(setup.id).toLatin1() +
                                       "\":{\"custom1\":{\"gamepadButtons\":[\"home\"]}}}"));

        auto server = h.start();
        // The setup's own table is whole: the global keys do not fill in the buttons it lacks.
        const KeyBindingTable expectedKeys{{GameButton::dash, key(2)}};
        QCOMPARE(server->keyBindings(), expectedKeys);

        // The setup's stored outputs laid over those derived from its keys: dash on key 2 plus
        // custom1 on Home.
        OutputBindingTable own = MacControlOutputBinding::outputBindingsFromKeyBindings(expectedKeys);
        own[GameButton::custom1] = home;
        // Keyboard mode drops custom1 and leaves dash, controller mode ignores both for the
        // built-in map, and custom mode keeps both.
        const OutputBindingTable effective =
            MacBindingResolution::effectiveOutputBindings(mode, expectedKeys, own);
        QCOMPARE(server->outputBindings(), effective);
        QCOMPARE(server->realtimeState().outputBindings, effective);
        // The setup's entry is the table in effect (the built-in controller map in controller mode), in
        // memory and in the store.
        QCOMPARE(server->profileOutputBindings().at(setup.id), effective);
        // The records are written once the start's list is complete, which reading the tables above made it.
        server->flushPendingSaves();
        QCOMPARE(MacBindingStore(h.defaults).loadProfileOutputBindings({}).at(setup.id), effective);
        if (mode == GamepadProfileOutputMode::controller)
            QCOMPARE(effective, MacControlOutputBinding::defaultControllerBindings());
        // The global key record now holds the start setup's keys.
        QCOMPARE(h.defaults.data(MacBindingStore::keyBindingsKey),
                 std::optional(*MacBindingStore::encodeKeyBindings(expectedKeys)));
    }

    // 99999 does not fit a 16-bit key code, so attack keeps its default, while jump becomes 12 in
    // the global table and in the active setup's own table.
    void startUpMigratesTheLegacyKeyRecord() {
        Harness h;
        QVERIFY(h.defaults.setData(MacBindingStore::legacyKeyBindingsKey, "{\"jump\":12,\"attack\":99999}"));
        auto server = h.start();
        KeyBindingTable expected = MacKeyBinding::defaultBindings();
        expected[GameButton::jump] = key(12);
        QCOMPARE(server->keyBindings(), expected);
        QCOMPARE(server->profileKeyBindings().at(server->activeGamepadProfileID()), expected);
        QCOMPARE(MacBindingStore(h.defaults).loadKeyBindings(), expected);
        // The legacy record stays after the new one is written, so it can still be read.
        QVERIFY(h.defaults.data(MacBindingStore::legacyKeyBindingsKey));
    }

    // The start-up writes the setups back only where the stored record differs from what it loaded: a record
    // stored as it stands keeps its bytes, one that loads changed is written, so the next start finds it. A
    // last layout stamps the active setup at every load; the stamp alone stays in memory until the list is
    // next written.
    void startUpWritesTheSetupsOnlyWhenTheyChange_data() {
        // The texts double as switches: the test function compares them to decide what to store,
        // so a renamed row has to be renamed there too.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("written");
        QTest::newRow("stored as it stands") << QStringLiteral("as it stands") << false;
        QTest::newRow("a setup stored twice") << QStringLiteral("duplicate") << true;
        QTest::newRow("a last layout for the active setup") << QStringLiteral("last layout") << true;
        QTest::newRow("the last layout the active setup holds")
            << QStringLiteral("same last layout") << false;
        QTest::newRow("the default setup not active") << QStringLiteral("default not active") << true;
    }
    void startUpWritesTheSetupsOnlyWhenTheyChange() {
        QFETCH(QString, stored);
        QFETCH(bool, written);
        Harness h;
        const GamepadConfigurationProfile game =
            h.profile(QStringLiteral("Game"), GamepadProfileOutputMode::keyboard);
        const GamepadConfigurationProfile work =
            h.profile(QStringLiteral("Work"), GamepadProfileOutputMode::controller);
        std::vector<GamepadConfigurationProfile> profiles{game, work};
        if (stored == QStringLiteral("duplicate"))
            profiles.push_back(game);
        const QUuid active = stored == QStringLiteral("default not active") ? work.id : game.id;
        h.storeProfiles(profiles, active, game.id);
        if (stored == QStringLiteral("last layout") || stored == QStringLiteral("same last layout")) {
            // Starting from the setup's own layout, the purple accent is the one possible
            // difference. Without it, the stored layout equals what the setup already holds, which
            // is the row that must not write.
            GamepadCustomization layout = game.customization;
            if (stored == QStringLiteral("last layout"))
                layout.accentStyle = GamepadAccentStyle::purple;
            QVERIFY(h.defaults.setData(GamepadConfigurationProfilePersistence::lastLayoutKey,
                                       *json::encodeJson(layout.normalized())));
        }
        // The exact bytes, so a rewrite with equal contents but other formatting would also be
        // noticed.
        const QByteArray before = *h.defaults.data(GamepadConfigurationProfilePersistence::profilesKey);
        QStringList writes;
        h.defaults.setWriteObserver([&writes](const QString& key) { writes.append(key); });

        // Moves the clock past the stored stamps; without this a new stamp would equal the old one
        // and prove nothing.
        h.clock.advance(std::chrono::seconds(5));
        auto server = h.start();
        h.defaults.setWriteObserver({});

        // Looked at before anything reads the whole list: completing it stores the list with the active
        // setup's stamp, on the storage thread.
        QCOMPARE(writes.contains(GamepadConfigurationProfilePersistence::profilesKey), written);
        if (!written)
            QCOMPARE(*h.defaults.data(GamepadConfigurationProfilePersistence::profilesKey), before);
        // Both last-layout rows end in these words. In each the active setup carries the new stamp
        // in memory, even where the list was not written.
        if (stored.endsWith(QLatin1String("last layout")))
            QCOMPARE(server->gamepadProfiles().front().updatedAt, h.clock.millisecondsSince1970());
        // Once that write has landed, the store holds what the server loaded.
        const std::vector<GamepadConfigurationProfile> loaded = server->gamepadProfiles().toVector();
        server->flushPendingSaves();
        GamepadConfigurationProfilePersistence store(h.defaults, h.clock);
        const auto reloaded = store.load(std::nullopt);
        QCOMPARE(reloaded.profiles, loaded);
        QCOMPARE(reloaded.activeProfileID, server->activeGamepadProfileID());
        QCOMPARE(reloaded.defaultProfileID, server->defaultGamepadProfileID());
    }

    // A start after a start reads everything and writes nothing before the window's first frame (only the
    // running status, which is not read at start, is written). After it, the setups are stored once, the
    // active setup stamped as in use from this start; the last layout and the four binding records keep
    // their files.
    void aStartStoresOnlyItsStampAndOnlyAfterTheFirstFrame() {
        Harness h;
        {
            auto first = h.start();
            first->completeSetupList();
            first->flushPendingSaves();
        }
        QVERIFY(h.defaults.data(GamepadConfigurationProfilePersistence::lastLayoutKey));
        QStringList writes;
        h.defaults.setWriteObserver([&writes](const QString& key) {
            // The running status is left out of the count because it is not part of what a start
            // reads.
            if (key != TaveloMacIPC::runtimeStatusDefaultsKey)
                writes.append(key);
        });
        h.clock.advance(std::chrono::seconds(5));
        auto server = h.start();
        server->flushPendingSaves();
        // The flush before this matters: it turns "nothing written yet" into "nothing waiting to
        // be written".
        QCOMPARE(writes, QStringList());
        server->completeSetupList();
        server->flushPendingSaves();
        // One entry, so the list is stored once and neither the last layout nor a binding record
        // is touched.
        QCOMPARE(writes, QStringList{QString(GamepadConfigurationProfilePersistence::profilesKey)});
        h.defaults.setWriteObserver({});
        const auto stored = GamepadConfigurationProfilePersistence(h.defaults, h.clock).load(std::nullopt);
        QCOMPARE(stored.activeProfileID, server->activeGamepadProfileID());
        // The stamp is five seconds later than the stored one was, and it reached the disk with
        // this single write.
        QCOMPARE(stored.activeProfile()->updatedAt, h.clock.millisecondsSince1970());
        QCOMPARE(stored.profiles, server->gamepadProfiles().toVector());
    }

    // A start decodes the active setup alone, with its own binding tables alone, and shows every setup's
    // name; whatever needs the setups first (a switch, an edit that stores the list, the phone, a reader of
    // the list) finds them all with their tables, and what is stored then is the whole list and every
    // setup's tables.
    void theSetupsAStartLeavesAreThereForWhatNeedsThemFirst_data() {
        // Each row names the first thing to need the remaining setups. All rows end in the same
        // checks, so the result must not depend on what triggered the decoding.
        QTest::addColumn<QString>("firstNeed");
        QTest::newRow("switch") << QStringLiteral("switch");
        QTest::newRow("edit of the active setup") << QStringLiteral("edit");
        QTest::newRow("phone") << QStringLiteral("phone");
        QTest::newRow("the list read") << QStringLiteral("read");
        QTest::newRow("after the first frame") << QStringLiteral("complete");
    }
    void theSetupsAStartLeavesAreThereForWhatNeedsThemFirst() {
        QFETCH(QString, firstNeed);
        Harness h;
        const std::vector<GamepadConfigurationProfile> stored = h.storeSetups(12, 4);
        std::vector<QUuid> ids;
        ProfileKeyBindingTables ownKeys;
        for (const GamepadConfigurationProfile& setup : stored) {
            ids.push_back(setup.id);
            // The identifier is added before the code is computed, so the setups get the key codes
            // 101 to 112. Each has a different jump key, which lets a mixed-up table show.
            ownKeys[setup.id] = {{GameButton::jump, key(quint16(100 + ids.size()))}};
        }
        QVERIFY(MacBindingStore(h.defaults).saveProfileKeyBindings(ownKeys));
        const QByteArray keysRecord = *h.defaults.data(MacBindingStore::profileKeyBindingsKey);
        auto server = h.start();
        // Just the active setup has been decoded at this point. The getters below must answer
        // without decoding the rest, up to the branch that forces it.
        QCOMPARE(Access::decodedSetupCount(*server), std::size_t(1));
        QCOMPARE(server->keyBindings(), ownKeys.at(ids[4]));
        // The start knows one setup's table and so must not write the record back, or the other
        // eleven tables would be lost.
        QCOMPARE(h.defaults.data(MacBindingStore::profileKeyBindingsKey), std::optional(keysRecord));
        QCOMPARE(server->activeGamepadProfileID(), ids[4]);
        QCOMPARE(server->activeGamepadProfile()->name, QStringLiteral("Setup 5"));
        // The names are available for the whole list although one setup is decoded.
        QCOMPARE(server->gamepadProfileNames().size(), stored.size());
        QCOMPARE(server->gamepadProfileNames()[7].name, QStringLiteral("Setup 8"));

        QUuid active = ids[4];
        if (firstNeed == QLatin1String("switch")) {
            server->selectGamepadProfile(ids[9], QStringLiteral("mac"));
            active = ids[9];
        } else if (firstNeed == QLatin1String("edit")) {
            GamepadCustomization edited = server->gamepadCustomization();
            edited.showsButtonLabels = !edited.showsButtonLabels;
            server->updateGamepadCustomization(edited);
            // The edit has to be visible at once, even though storing it first needs the rest of
            // the list.
            QCOMPARE(server->gamepadCustomization().showsButtonLabels, edited.showsButtonLabels);
        } else if (firstNeed == QLatin1String("phone")) {
            // Running the server is what lets a phone connect, so the network copies must hold the
            // whole list as soon as it runs.
            server->start(test::freeLoopbackPort(47100), false);
            QVERIFY(server->isRunning());
            QCOMPARE(server->realtimeState().gamepadProfiles.size(), stored.size());
        } else if (firstNeed == QLatin1String("read")) {
            QCOMPARE(server->gamepadProfiles().size(), stored.size());
        } else {
            server->completeSetupList();
        }
        server->flushPendingSaves();

        // Both lists keep the stored order, so comparing with ids finds lost, doubled and
        // reordered setups alike.
        std::vector<QUuid> held, onDisk;
        for (const GamepadConfigurationProfile& setup : server->gamepadProfiles())
            held.push_back(setup.id);
        GamepadConfigurationProfilePersistence store(h.defaults, h.clock);
        const auto reloaded = store.load(std::nullopt);
        for (const GamepadConfigurationProfile& setup : reloaded.profiles)
            onDisk.push_back(setup.id);
        QCOMPARE(held, ids);
        QCOMPARE(onDisk, ids);
        // 105 for the setup at index 4, or 110 after the switch to index 9.
        QCOMPARE(server->keyBindings(), ownKeys.at(active));
        QCOMPARE(server->profileKeyBindings(), ownKeys);
        QCOMPARE(MacBindingStore(h.defaults).loadProfileKeyBindings(), ownKeys);
        QCOMPARE(server->profileOutputBindings().size(), ids.size());
        // Loaded without key tables, so nothing is derived and all twelve setups must have entries
        // in the record itself.
        QCOMPARE(MacBindingStore(h.defaults).loadProfileOutputBindings({}).size(), ids.size());
        QCOMPARE(server->activeGamepadProfileID(), active);
        QCOMPARE(reloaded.activeProfileID, active);
        QCOMPARE(server->realtimeState(), publishedState(*server));
        QVERIFY(h.defaults.unreadableNotices().empty());
        // Ends the listening of the phone row; the other rows make the same call without having
        // started.
        server->stop(QStringLiteral("Stopped"), QStringLiteral("test ends"));
    }

    // A setup that cannot be read, among those the start left: it is found when the others are decoded, and
    // the record is kept aside before the list without it is stored, whatever comes first.
    void anUnreadableSetupTheStartLeftIsKeptBeforeTheListIsStored() {
        Harness h;
        const std::vector<GamepadConfigurationProfile> stored = h.storeSetups(6, 0);
        // Edits the stored JSON by hand: the fourth setup's customization becomes a text, which
        // cannot decode, while the rest of the record stays readable.
        QJsonObject record =
            QJsonDocument::fromJson(*h.defaults.data(GamepadConfigurationProfilePersistence::profilesKey))
                .object();
        QJsonArray setups = record.value(QStringLiteral("profiles")).toArray();
        QJsonObject broken = setups.at(3).toObject();
        broken.insert(QStringLiteral("customization"), QStringLiteral("not a keypad"));
        setups.replace(3, broken);
        record.insert(QStringLiteral("profiles"), setups);
        const QByteArray original = QJsonDocument(record).toJson(QJsonDocument::Compact);
        QVERIFY(h.defaults.setData(GamepadConfigurationProfilePersistence::profilesKey, original));
        // Compares files rather than values later on, because the copy kept aside is a copy of the
        // file.
        QFile file(h.defaults.filePath(QString(GamepadConfigurationProfilePersistence::profilesKey)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray fileBefore = file.readAll();

        auto server = h.start();
        QCOMPARE(Access::decodedSetupCount(*server), std::size_t(1));
        // The start decodes the active setup alone, so the damage further down the list has not
        // been noticed yet.
        QVERIFY(h.defaults.unreadableNotices().empty());
        // Switching to the last setup forces the others to be decoded and the list to be stored.
        // That write would overwrite the damaged setup for good if the record were not kept first.
        server->selectGamepadProfile(stored[5].id, QStringLiteral("mac"));
        server->flushPendingSaves();

        // One notice for the one record, with a kept file that equals the original byte for byte.
        QCOMPARE(h.defaults.unreadableNotices().size(), std::size_t(1));
        QFile kept(h.defaults.unreadableNotices().front().keptFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), fileBefore);
        GamepadConfigurationProfilePersistence store(h.defaults, h.clock);
        const auto reloaded = store.load(std::nullopt);
        // Five of six setups remain, and the switch still took effect.
        QCOMPARE(reloaded.profiles.size(), stored.size() - 1);
        QCOMPARE(reloaded.activeProfileID, stored[5].id);
        QCOMPARE(server->gamepadProfiles().size(), stored.size() - 1);
    }

    // What another thread read ahead of the server is taken as it was read while every file it read stands
    // (the test marks it, so taking it shows); a write since, or a record it found unreadable, has the
    // server read the stores itself, as a start without it does.
    void aStartReadAheadIsTakenOnlyWhileWhatItReadStands_data() {
        QTest::addColumn<QString>("since");
        QTest::newRow("nothing written since") << QString();
        QTest::newRow("the key bindings written since") << QStringLiteral("bindings");
        QTest::newRow("another setup made active since") << QStringLiteral("active");
        QTest::newRow("a record it found unreadable") << QStringLiteral("unreadable");
    }
    void aStartReadAheadIsTakenOnlyWhileWhatItReadStands() {
        QFETCH(QString, since);
        Harness h;
        const std::vector<GamepadConfigurationProfile> stored = h.storeSetups(6, 2);
        MacBindingStore bindings(h.defaults);
        QVERIFY(bindings.saveKeyBindings({{GameButton::jump, key(49)}}));
        if (since == u"unreadable")
            QVERIFY(h.defaults.setData(MacBindingStore::profileKeyBindingsKey, "{ not json"));

        // Reads ahead as another thread would, before the server exists. In the unreadable row the
        // bad record is met here and again by the server, yet the test expects a single notice in
        // the end.
        ModelStartRead readAhead = ModelStartRead::read(h.defaults.lookingOnly(), h.clock);
        QVERIFY(readAhead.startSetup);
        // Dash on 7 is stored nowhere, so finding it in the server proves that the read-ahead was
        // used and not a reading of its own.
        const KeyBindingTable marked{{GameButton::dash, key(7)}};
        readAhead.bindings.global = marked;
        if (since == u"bindings") {
            // Jump moves from 49 to 50 on disk, so both the marked table and the earlier record
            // would be recognisable if used by mistake.
            QVERIFY(bindings.saveKeyBindings({{GameButton::jump, key(50)}}));
        } else if (since == u"active") {
            h.storeProfiles(stored, stored[4].id, stored[4].id);
            // The last layout has to change along with the active setup, since a start would put
            // the old layout into the newly active one.
            GamepadConfigurationProfilePersistence store(h.defaults, h.clock);
            QVERIFY(store.saveStoredGamepadCustomization(stored[4].customization));
        }
        if (since == u"unreadable")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));

        const KeyBindingTable onDisk = MacBindingStore(h.defaults).loadKeyBindings();
        QCOMPARE(onDisk.at(GameButton::jump), key(since == u"bindings" ? 50 : 49));

        auto server = h.start(std::move(readAhead));
        // The empty row alone gets the marked table; in the other rows the server falls back to
        // what is on disk.
        QCOMPARE(server->keyBindings(), since.isEmpty() ? marked : onDisk);
        QCOMPARE(server->activeGamepadProfileID(), since == u"active" ? stored[4].id : stored[2].id);
        QCOMPARE(h.defaults.unreadableNotices().size(), std::size_t(since == u"unreadable" ? 1 : 0));
        QCOMPARE(server->gamepadProfileNames().size(), stored.size());
    }

    // Another process stores a list before this one decoded the rest of its own: the stored one is taken.
    void aListAnotherProcessStoresBeforeTheRestIsDecodedIsTaken() {
        Harness h;
        std::vector<GamepadConfigurationProfile> stored = h.storeSetups(5, 2);
        auto server = h.start();
        QCOMPARE(Access::decodedSetupCount(*server), std::size_t(1));
        stored.push_back(h.profile(QStringLiteral("From elsewhere"), GamepadProfileOutputMode::keyboard));
        // Written past the server, straight into the stores, as another process would do it. The
        // server learns of it from the notification below.
        h.storeProfiles(stored, stored[2].id, stored[2].id);
        QVERIFY(h.notifications.post(QString(NotificationCenter::profileStoreChanged), {}));
        // The notification is handled through the event loop, so the new name count arrives some
        // time after the post.
        QTRY_COMPARE(server->gamepadProfileNames().size(), stored.size());
        // Reading the list decodes the rest. The added setup is at its end, so the rest came from
        // the new record and not from the one the start had read.
        QCOMPARE(server->gamepadProfiles().toVector().back().name, QStringLiteral("From elsewhere"));
        QCOMPARE(server->activeGamepadProfileID(), stored[2].id);
    }

    // Five records are damaged: four hold text that is not JSON, and the identity holds a number
    // where a text is expected.
    void startUpReplacesUnreadableRecordsWithDefaults() {
        Harness h;
        for (const QLatin1StringView key :
             {MacBindingStore::keyBindingsKey, MacBindingStore::profileKeyBindingsKey,
              MacBindingStore::profileOutputBindingsKey,
              GamepadConfigurationProfilePersistence::lastLayoutKey}) {
            QVERIFY(h.defaults.setData(key, "{ not json"));
        }
        QVERIFY(h.defaults.setInteger(ServerIdentity::defaultsKey, 7));
        auto server = h.start();
        QCOMPARE(server->keyBindings(), MacKeyBinding::defaultBindings());
        QCOMPARE(server->gamepadProfiles().front().name, QStringLiteral("Current Setup"));
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("None"));
        // The number 7 is not taken over as an identity; a new UUID takes its place.
        QVERIFY(json::uuidFromText(server->serverID()));
        // Each was kept aside before its default took its place.
        QCOMPARE(h.defaults.unreadableNotices().size(), std::size_t(5));
        QCOMPARE(MacBindingStore(h.defaults).loadKeyBindings(), MacKeyBinding::defaultBindings());
    }

    // Each store the start-up writes back: binding records and the profile store's two entries.
    void aFailedSaveIsReportedAndTheStateKept_data() {
        // blockedKey is the record whose write fails, writtenKey one that must be written all the
        // same, and store the part of the model a later change tries to save.
        QTest::addColumn<QString>("blockedKey");
        QTest::addColumn<QString>("writtenKey");
        QTest::addColumn<ModelChange::Store>("store");
        // Binding records stop at their first failure, so the one written is another store's.
        QTest::newRow("binding record")
            << QString(MacBindingStore::profileOutputBindingsKey)
            << QString(GamepadConfigurationProfilePersistence::profilesKey) << ModelChange::Store::bindings;
        QTest::newRow("setup list") << QString(GamepadConfigurationProfilePersistence::profilesKey)
                                    << QString(MacBindingStore::outputBindingsKey)
                                    << ModelChange::Store::profileStore;
        QTest::newRow("last layout") << QString(GamepadConfigurationProfilePersistence::lastLayoutKey)
                                     << QString(GamepadConfigurationProfilePersistence::profilesKey)
                                     << ModelChange::Store::lastLayout;
    }
    void aFailedSaveIsReportedAndTheStateKept() {
        QFETCH(QString, blockedKey);
        QFETCH(QString, writtenKey);
        QFETCH(ModelChange::Store, store);
        Harness h;
        // A readable record, which the start-up loads and then cannot replace.
        const QByteArray readable = blockedKey == GamepadConfigurationProfilePersistence::lastLayoutKey
                                        ? *json::encodeJson(GamepadCustomization::defaultValue())
                                    : blockedKey == GamepadConfigurationProfilePersistence::profilesKey
                                        ? QByteArray(R"({"profiles":[]})")
                                        : QByteArray("{}");
        QVERIFY(h.defaults.setData(blockedKey, readable));
        // The default setup has a purple accent, so making it active changes the last layout and
        // forces the write that is meant to fail.
        if (store == ModelChange::Store::lastLayout) {
            // A start writes back only what it changes: here the default setup, not the active one, starts.
            GamepadConfigurationProfile active =
                h.profile(QStringLiteral("One"), GamepadProfileOutputMode::keyboard);
            GamepadConfigurationProfile starting =
                h.profile(QStringLiteral("Two"), GamepadProfileOutputMode::keyboard);
            starting.customization.accentStyle = GamepadAccentStyle::purple;
            h.storeProfiles({active, starting.normalized()}, active.id, starting.id);
        }
        // Blocking happens after the record is in place and before the server starts, so the start
        // can load it but not replace it.
        const QTemporaryDir elsewhere;
        const test::UnwritableSetting unwritable(h.defaults, blockedKey, elsewhere.path());
        QVERIFY(unwritable.isReady());
        auto server = h.start();
        QVERIFY2(server->lastReceivedEvent().startsWith(QStringLiteral("Couldn’t save keypad settings: ")),
                 qPrintable(server->lastReceivedEvent()));
        // The message names the record, which tells the user and the log which store failed.
        QVERIFY2(server->lastReceivedEvent().contains(blockedKey), qPrintable(server->lastReceivedEvent()));
        // The failure concerns the disk alone; the bindings in memory are complete.
        QVERIFY(server->profileOutputBindings().contains(server->activeGamepadProfileID()));
        // The other records were still written.
        QVERIFY(h.defaults.data(writtenKey));
        QStringList failures = h.logEvents(*server).filter(QStringLiteral("settings_save_failed"));
        // One line per start, not one per record or attempt.
        QCOMPARE(failures.size(), 1);
        // Each log line carries the clock's time in ISO 8601 form.
        QFile log(h.folder.path() + QStringLiteral("/events.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().startsWith("[2023-11-14T22:13:20Z] settings_save_failed error="));

        // A later change that cannot save reports it in place of its own text.
        ModelChange change(server->makeEditorUndoSnapshot());
        change.persist = {store};
        change.lastReceivedEvent = QStringLiteral("Switched keypad to Game");
        server->applyModelChange(change);
        // The write runs later on the storage queue, so at first the change's own text stands.
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Switched keypad to Game"));
        // Reported when the write fails, which a flush waits for.
        server->flushPendingSaves();
        QVERIFY(server->lastReceivedEvent().startsWith(QStringLiteral("Couldn’t save keypad settings: ")));
        QCOMPARE(h.logEvents(*server).filter(QStringLiteral("settings_save_failed")).size(), 2);
    }

    // A drag's steps hand their writes over faster than the disk takes them; when the server ends (the
    // helper quitting) with writes still pending, the stores hold the last step.
    void theStoresHoldTheLastChangeWhenTheServerEnds() {
        Harness h;
        auto server = h.start();
        GamepadCustomization layout = server->gamepadCustomization();
        // Each step moves jump a hundredth to the right, from 0.31 to 0.60, so a store left at an
        // earlier step differs from the last.
        for (int step = 1; step <= 30; ++step) {
            layout.setCenter(GamepadControlIdentity::builtin(GameButton::jump), 0.3 + 0.01 * step, 0.5);
            server->updateGamepadCustomization(layout);
        }
        const GamepadCustomization last = server->gamepadCustomization();
        // No flush before this: destroying the server has to wait for its pending writes by
        // itself.
        server.reset();
        GamepadConfigurationProfilePersistence store(h.defaults, h.clock);
        // Both places are checked because the layout is stored twice, as the last layout and
        // inside the active setup.
        const std::optional<GamepadCustomization> stored = store.loadStoredGamepadCustomizationIfPresent();
        QVERIFY(stored && stored->hasSameContent(last));
        const auto reloaded = store.load(std::nullopt);
        QVERIFY(reloaded.activeProfile()->customization.hasSameContent(last));
    }

    // Within a gesture the steps store the active setup's document alone (the last layout, which a start
    // puts back into its setup); the whole list is stored once, when the gesture ends, and holds its end.
    void aGestureStoresTheListOnceAtItsEnd() {
        Harness h;
        auto server = h.start();
        // Lets the writes of the start land first, so the counts below belong to the gesture
        // alone.
        server->flushPendingSaves();
        h.watchWrites();
        const auto written = [&h](QLatin1StringView key) { return h.written().count(QString(key)); };
        server->beginEditGesture();
        GamepadCustomization layout = server->gamepadCustomization();
        for (int step = 1; step <= 12; ++step) {
            layout.setCenter(GamepadControlIdentity::builtin(GameButton::jump), 0.3 + 0.01 * step, 0.5);
            server->updateGamepadCustomization(layout);
        }
        // Waits for the storage thread, as the steps return before their writes land. How many of
        // the twelve steps reach the disk is left open.
        QTRY_VERIFY(written(GamepadConfigurationProfilePersistence::lastLayoutKey) > 0);
        QCOMPARE(written(GamepadConfigurationProfilePersistence::profilesKey), 0);
        server->endEditGesture();
        // Counted without a flush, so ending the gesture must not return before the list is
        // stored.
        QCOMPARE(written(GamepadConfigurationProfilePersistence::profilesKey), 1);
        h.stopWatching();
        const auto reloaded = GamepadConfigurationProfilePersistence(h.defaults, h.clock).load(std::nullopt);
        QVERIFY(reloaded.activeProfile()->customization.hasSameContent(server->gamepadCustomization()));
    }

    // Left alone, a running server re-checks input access every 2 s and finds what it found before: it
    // stores nothing and wakes no screen, while a command of the command line still has the status written.
    void anIdleServerWritesAndPublishesNothing() {
        Harness h;
        auto server = h.start();
        server->start(test::freeLoopbackPort(47180), false);
        QTRY_VERIFY(server->isRunning());
        // Delivers what the start still has queued and writes it out before watching begins, so
        // just idle work is measured.
        QCoreApplication::processEvents();
        server->flushPendingSaves();
        h.watchWrites();
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject& meta = *server->metaObject();
        // Starting at methodOffset() leaves out the signals inherited from QObject. New signals of
        // the class are covered without a change here.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(server.get(), meta.method(i)));
        }
        // Guards against an empty loop: with no spies, the check for silence would always pass.
        QVERIFY(spies.size() > 20);
        const QDateTime checkedBefore = server->lastAccessibilityRefresh();
        // Thirty seconds of heartbeat ticks, a quarter of a second apart.
        for (int tick = 0; tick < 120; ++tick) {
            h.clock.advance(std::chrono::milliseconds(250));
            Access::heartbeatTick(*server);
            QCoreApplication::processEvents();
        }
        server->flushPendingSaves();
        // Proves that the checks really ran; an idle server that checks nothing would pass the
        // rest as well.
        QVERIFY(server->lastAccessibilityRefresh() > checkedBefore);
        QCOMPARE(h.written(), QStringList());
        // The signal's name goes into the failure message, as the spies are otherwise alike.
        for (const auto& spy : spies)
            QVERIFY2(spy->isEmpty(), spy->signal().constData());

        // The forced status write must go out although nothing changed. It is the one entry in the
        // list of writes.
        server->publishRuntimeStatus(true);
        h.stopWatching();
        QCOMPARE(h.written(), QStringList{QString(TaveloMacIPC::runtimeStatusDefaultsKey)});
    }

    // The steps of one model change, as the screens, the stores, the phone and the log see them.
    void changeSequenceRunsItsStepsInOrder_data() {
        // An empty text in release, text, log or gamepadReason means the test leaves that part of
        // the change unset. The published column gives both the fields to change and the order of
        // their signals.
        QTest::addColumn<QString>("release");
        QTest::addColumn<QStringList>("published");
        QTest::addColumn<QList<ModelChange::Store>>("persisted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("gamepadReason");
        using S = ModelChange::Store;
        const QStringList all{QStringLiteral("keyBindings"),
                              QStringLiteral("outputBindings"),
                              QStringLiteral("gamepadCustomization"),
                              QStringLiteral("gamepadProfiles"),
                              QStringLiteral("activeGamepadProfileID"),
                              QStringLiteral("defaultGamepadProfileID")};
        // The list itself is not published here, so the setup keeps its earlier name in the model
        // while its identifier becomes active.
        QTest::newRow("select setup")
            << QStringLiteral("Switch keypad setup")
            << QStringList{QStringLiteral("activeGamepadProfileID"), QStringLiteral("gamepadCustomization"),
                           QStringLiteral("keyBindings"), QStringLiteral("outputBindings")}
            << QList<S>{S::profileStore, S::lastLayout, S::bindings}
            << QStringLiteral("Switched keypad to Game") << int(PhoneSyncMessage::gamepadCustomization)
            << QStringLiteral("gamepad_profile_selected source=mac")
            << QStringLiteral("gamepad_profile_selected");
        QTest::newRow("set default setup")
            << QString() << QStringList{QStringLiteral("defaultGamepadProfileID")}
            << QList<S>{S::profileStore} << QStringLiteral("Updated default keypad setup")
            << int(PhoneSyncMessage::gamepadProfiles)
            << QStringLiteral("gamepad_default_profile_updated source=mac") << QString();
        // A gamepad reason is given, but the active setup stays the same keyboard-mode one. No
        // virtual gamepad may start.
        QTest::newRow("update layout")
            << QString()
            << QStringList{QStringLiteral("gamepadCustomization"), QStringLiteral("gamepadProfiles")}
            << QList<S>{S::profileStore, S::lastLayout} << QStringLiteral("Updated iPhone keypad layout")
            << int(PhoneSyncMessage::gamepadCustomization)
            << QStringLiteral("gamepad_customization_updated source=mac")
            << QStringLiteral("gamepad_customization");
        // No text and no log line: the trace then has no lastReceivedEvent, and the log has the
        // gamepad's start alone.
        QTest::newRow("setup-state commit")
            << QString()
            << QStringList{QStringLiteral("gamepadProfiles"), QStringLiteral("activeGamepadProfileID"),
                           QStringLiteral("defaultGamepadProfileID"), QStringLiteral("keyBindings"),
                           QStringLiteral("outputBindings")}
            << QList<S>{S::profileStore, S::bindings} << QString() << int(PhoneSyncMessage::gamepadProfiles)
            << QString() << QStringLiteral("gamepad_profile_state");
        // All six fields at once, as undo may bring back any of them, with the action's name used
        // both as release reason and as text.
        QTest::newRow("undo restore")
            << "Record Shortcut" << all << QList<S>{S::profileStore, S::lastLayout, S::bindings}
            << "Record Shortcut" << int(PhoneSyncMessage::gamepadProfiles) << QString() << "editor_undo";
    }
    void changeSequenceRunsItsStepsInOrder() {
        QFETCH(QString, release);
        QFETCH(QStringList, published);
        QFETCH(QList<ModelChange::Store>, persisted);
        QFETCH(QString, text);
        QFETCH(int, message);
        QFETCH(QString, log);
        QFETCH(QString, gamepadReason);

        Harness h;
        auto server = h.start();
        // Remembers how long the log already is, so the lines of the start can be cut off before
        // comparing.
        const QStringList logBefore = h.logEvents(*server);
        // Holds a key down on the network queue, giving the release something to let go of. The
        // press itself is then cleared from the trace.
        server->onNetworkQueueAndWait([](MacControllerServer& s) { Access::holdKey(s, key(36)); });
        h.gamepad->takeEvents();
        h.trace.clear();

        // The new state: a second setup in controller mode, active, default, with its own layout and keys.
        GamepadConfigurationProfile game =
            h.profile(QStringLiteral("Game"), GamepadProfileOutputMode::controller);
        game.customization.labelOverrides[GameButton::pause] = QStringLiteral("Stop");
        game = game.normalized();
        std::vector<GamepadConfigurationProfile> profiles = server->gamepadProfiles().toVector();
        profiles.push_back(game);
        const KeyBindingTable keys{{GameButton::jump, key(49)}};
        const OutputBindingTable outputs = MacControlOutputBinding::defaultControllerBindings();
        // The list already holds the new setup (under an earlier name, so publishing the list changes it),
        // so choosing it changes what the store writes.
        std::vector<GamepadConfigurationProfile> earlier = profiles;
        earlier.back().name = QStringLiteral("Game (earlier)");
        // Puts the earlier list into the model directly, without applyModelChange and before the
        // signals are connected, so it leaves nothing in the trace.
        Access::setModel(*server, &MacModelState::gamepadProfiles, GamepadProfileList(earlier));

        // Records what the screens see: each signal.
        const auto stores = [&] {
            return QByteArrayList{
                h.defaults.data(GamepadConfigurationProfilePersistence::profilesKey).value_or(""),
                h.defaults.data(MacBindingStore::profileKeyBindingsKey).value_or(""),
                h.defaults.data(GamepadConfigurationProfilePersistence::lastLayoutKey).value_or("")};
        };
        // Taken before the change, to show later that something reached the disk at all.
        const QByteArrayList storesBefore = stores();
        const auto note = [&](const QString& entry) { h.note(entry); };
        const std::vector<std::pair<QString, void (MacControllerServer::*)()>> signalsByProperty{
            {QStringLiteral("keyBindings"), &MacControllerServer::keyBindingsChanged},
            {QStringLiteral("outputBindings"), &MacControllerServer::outputBindingsChanged},
            {QStringLiteral("gamepadCustomization"), &MacControllerServer::gamepadCustomizationChanged},
            {QStringLiteral("gamepadProfiles"), &MacControllerServer::gamepadProfilesChanged},
            {QStringLiteral("activeGamepadProfileID"), &MacControllerServer::activeGamepadProfileIDChanged},
            {QStringLiteral("defaultGamepadProfileID"), &MacControllerServer::defaultGamepadProfileIDChanged},
            {QStringLiteral("lastReceivedEvent"), &MacControllerServer::lastReceivedEventChanged},
        };
        for (const auto& [property, signal] : signalsByProperty) {
            // The connection uses the test object as context and captures note by reference. It
            // stays valid because the server, declared later than what it notes into, ends first.
            connect(server.get(), signal, this, [&note, name = property] { note(name); });
        }

        // Starts from the present state and changes just the listed fields, so the rest of the
        // change equals what the model already has.
        MacModelState next = server->makeEditorUndoSnapshot();
        std::vector<MacModelField> order;
        for (const QString& field : published) {
            if (field == QStringLiteral("keyBindings")) {
                next.keyBindings = keys;
                order.push_back(MacModelField::keyBindings);
            }
            if (field == QStringLiteral("outputBindings")) {
                next.outputBindings = outputs;
                order.push_back(MacModelField::outputBindings);
            }
            if (field == QStringLiteral("gamepadCustomization")) {
                next.gamepadCustomization = game.customization;
                order.push_back(MacModelField::gamepadCustomization);
            }
            if (field == QStringLiteral("gamepadProfiles")) {
                next.gamepadProfiles = profiles;
                order.push_back(MacModelField::gamepadProfiles);
            }
            if (field == QStringLiteral("activeGamepadProfileID")) {
                next.activeGamepadProfileID = game.id;
                order.push_back(MacModelField::activeGamepadProfileID);
            }
            if (field == QStringLiteral("defaultGamepadProfileID")) {
                next.defaultGamepadProfileID = game.id;
                order.push_back(MacModelField::defaultGamepadProfileID);
            }
        }
        // publishOrder takes the fields in the row's order, so the order of signals is set by the
        // change and not by the server.
        ModelChange change(next);
        change.publishOrder = order;
        if (!release.isEmpty())
            change.releaseReason = release;
        change.persist = std::vector<ModelChange::Store>(persisted.begin(), persisted.end());
        if (!text.isEmpty())
            change.lastReceivedEvent = text;
        change.message = PhoneSyncMessage(message);
        if (!log.isEmpty())
            change.logEvent = log;
        if (!gamepadReason.isEmpty())
            change.virtualGamepadReason = gamepadReason;
        server->applyModelChange(change);
        // Marks the moment the call returns. An entry after it would mean a signal or key release
        // was left to a queue.
        note(QStringLiteral("returned"));

        // The held key goes up before any field is published, so it is released while the old
        // bindings still apply. The text follows the fields.
        QStringList expected;
        if (!release.isEmpty())
            expected << QStringLiteral("key 28 up");  // Return, held by the press
        expected << published;
        if (!text.isEmpty())
            expected << QStringLiteral("lastReceivedEvent");
        expected << QStringLiteral("returned");
        QCOMPARE(h.trace, expected);

        // The stores are written off the main thread; once flushed, the listed ones hold the new state.
        server->flushPendingSaves();
        // The three records together, because not each row touches the same ones.
        QVERIFY(stores() != storesBefore);
        if (persisted.contains(ModelChange::Store::profileStore)) {
            const auto reloaded =
                GamepadConfigurationProfilePersistence(h.defaults, h.clock).load(std::nullopt);
            QCOMPARE(reloaded.activeProfileID, next.activeGamepadProfileID);
            QCOMPARE(reloaded.defaultProfileID, next.defaultGamepadProfileID);
        }

        // The network step: copies as captured, then the message.
        QCOMPARE(server->realtimeState(), next);
        const auto sent = h.phone.sent();
        // One message per change, whatever number of fields changed. Its type follows the change's
        // message value and not the fields.
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent.front().type, message == int(PhoneSyncMessage::gamepadCustomization)
                                        ? ControllerMessageType::gamepadCustomization
                                        : ControllerMessageType::gamepadProfiles);

        // The log: the release, the operation's line, then the virtual gamepad's start (controller mode).
        QStringList expectedLog;
        if (!release.isEmpty())
            expectedLog << QStringLiteral("release_all reason=") + release + QStringLiteral(" pressed=[]");
        if (!log.isEmpty())
            expectedLog << log;
        // A virtual gamepad starts when the setup in controller mode becomes active and the change
        // gives a reason for it. That holds for the select, commit and undo rows.
        const bool gamepadNeeded =
            !gamepadReason.isEmpty() && published.contains(QStringLiteral("activeGamepadProfileID"));
        if (gamepadNeeded)
            expectedLog << QStringLiteral("virtual_gamepad_started reason=") + gamepadReason;
        QCOMPARE(h.logEvents(*server).mid(logBefore.size()), expectedLog);
        // The device's own journal has to agree with the log on whether a gamepad was created.
        QCOMPARE(h.gamepad->events().contains(QStringLiteral("create")), gamepadNeeded);

        // The status record is rewritten last, with the new state, through the storage queue.
        server->flushPendingSaves();
        const auto status = json::decodeJson<TaveloMacRuntimeStatus>(
            *h.defaults.data(TaveloMacIPC::runtimeStatusDefaultsKey));
        QVERIFY(status);
        QCOMPARE(status->activeGamepadProfileID, server->activeGamepadProfileID());
        QCOMPARE(status->lastReceivedEvent, server->lastReceivedEvent());
    }

    // A slot may read any field during any signal. If values were set one by one, a listener of
    // the first signal would see a new active setup with an old default.
    void publishedValuesAreAllSetBeforeTheirSignals() {
        Harness h;
        auto server = h.start();
        const QUuid id = QUuid::createUuid();
        QUuid seenDefault;
        // Listens to the first of the two signals and reads the field whose own signal comes
        // second.
        connect(server.get(), &MacControllerServer::activeGamepadProfileIDChanged, this,
                [&] { seenDefault = server->defaultGamepadProfileID(); });
        MacModelState next = server->makeEditorUndoSnapshot();
        next.activeGamepadProfileID = id;
        next.defaultGamepadProfileID = id;
        ModelChange change(next);
        change.publishOrder = {MacModelField::activeGamepadProfileID, MacModelField::defaultGamepadProfileID};
        server->applyModelChange(change);
        QCOMPARE(seenDefault, id);
    }

    void phoneCopiesLabelUnlabelledButtonsWithTheirBindings() {
        Harness h;
        auto server = h.start();
        GamepadCustomization layout = GamepadCustomization::makeDefaultKeypad();
        // A label of blank characters counts as no label, so the phone should show the binding's
        // text instead.
        layout.labelOverrides[GameButton::jump] = QStringLiteral("  \n");
        layout.labelOverrides[GameButton::pause] = QStringLiteral("Stop");
        layout = layout.normalized();
        GamepadConfigurationProfile second =
            h.profile(QStringLiteral("Second"), GamepadProfileOutputMode::custom);

        MacModelState next = server->makeEditorUndoSnapshot();
        // One button for each case: jump has a key and an output, dash a key and an empty output,
        // and pause a key and a label of its own.
        next.keyBindings = KeyBindingTable{
            {GameButton::jump, key(36)}, {GameButton::dash, key(49)}, {GameButton::pause, key(53)}};
        next.outputBindings = OutputBindingTable{
            {GameButton::jump, MacControlOutputBinding{key(36), {VirtualGamepadButton::south}}},
            {GameButton::dash, MacControlOutputBinding{}},
        };
        next.gamepadCustomization = layout;
        next.gamepadProfiles = GamepadProfileList{server->gamepadProfiles().front(), second};
        ModelChange change(next);
        change.message = PhoneSyncMessage::gamepadProfiles;
        server->applyModelChange(change);

        const GamepadCustomization copy = server->realtimeState().gamepadCustomization;
        // The labels are filled in for the message alone. The network copy keeps the layout as the
        // user made it, blank label included.
        QCOMPARE(copy, layout);
        const auto sent = h.phone.sent();
        QCOMPARE(sent.size(), std::size_t(1));
        const ControllerMessage& message = sent.front();
        QCOMPARE(message.timestamp, qint64(0));
        QVERIFY(message.gamepadCustomization);
        const GamepadCustomization& phone = message.gamepadCustomization->document();
        const MacControlOutputBinding jumpOutput{key(36), {VirtualGamepadButton::south}};
        // The output's summary is used, which covers the key and the gamepad button together.
        QCOMPARE(phone.labelOverrides.at(GameButton::jump), jumpOutput.summaryText());
        QCOMPARE(phone.labelOverrides.at(GameButton::dash),
                 key(49).displayText());  // empty output: the key's text
        QCOMPARE(phone.labelOverrides.at(GameButton::pause), QStringLiteral("Stop"));
        // Attack has neither a key nor an output in this state, so it gets no entry at all rather
        // than an empty one.
        QVERIFY(!phone.labelOverrides.contains(GameButton::attack));
        // A setup without tables of its own carries the active bindings' texts.
        QVERIFY(message.gamepadProfiles);
        QCOMPARE(message.gamepadProfiles->size(), std::size_t(2));
        // Each setup travels as its own encoded payload, so it is decoded again before its labels
        // can be checked.
        for (const GamepadProfilePayload& payload : *message.gamepadProfiles) {
            const auto setup = json::decodeJsonValue<GamepadConfigurationProfile>(payload);
            QVERIFY(setup);
            QCOMPARE(setup->customization.labelOverrides.at(GameButton::dash), key(49).displayText());
        }
        QCOMPARE(message.gamepadProfileID, server->realtimeState().activeGamepadProfileID);

        // The same setups with another binding: each setup's encoding from the message before is reused
        // only while the tables its labels come from stay the same.
        next.keyBindings[GameButton::dash] = key(50);
        ModelChange rebound(next);
        rebound.message = PhoneSyncMessage::gamepadProfiles;
        server->applyModelChange(rebound);
        QCOMPARE(server->realtimeState().keyBindings, next.keyBindings);
        const auto relabelled = h.phone.sent();
        // The phone link collects messages, so the second one is at the back.
        QCOMPARE(relabelled.size(), std::size_t(2));
        QVERIFY(relabelled.back().gamepadProfiles);
        for (const GamepadProfilePayload& payload : *relabelled.back().gamepadProfiles) {
            const auto setup = json::decodeJsonValue<GamepadConfigurationProfile>(payload);
            QVERIFY(setup);
            QCOMPARE(setup->customization.labelOverrides.at(GameButton::dash), key(50).displayText());
        }

        // Without a paired phone the copies still change and nothing is sent.
        h.phone.paired = false;
        next.defaultGamepadProfileID = second.id;
        ModelChange unpaired(next);
        unpaired.message = PhoneSyncMessage::gamepadProfiles;
        server->applyModelChange(unpaired);
        QCOMPARE(server->realtimeState().defaultGamepadProfileID, second.id);
        // Still the two messages from before, while the network copy already has the new default.
        QCOMPARE(h.phone.sent().size(), std::size_t(2));
    }

    void hopsRunInlineOnTheNetworkQueueAndNeverOutliveTheServer() {
        Harness h;
        auto server = h.start();
        server->onNetworkQueueAndWait([](MacControllerServer& s) { Access::holdKey(s, key(36)); });

        // Called on the network queue itself, the waiting release runs inline instead of deadlocking.
        bool inline_ = false;
        // sync runs the block on the network queue and waits for it. Inside, releaseAll wants to
        // wait for that same queue, which could never finish unless the call noticed where it is
        // running.
        QVERIFY(server->networkQueue().sync([&] {
            server->releaseAll(QStringLiteral("release_all from iPhone"));
            server->onNetworkQueue([&inline_](MacControllerServer&) { inline_ = true; });
        }));
        // inline_ is a local of the test captured by reference, so the work has to be over before
        // the test function can end.
        QVERIFY(inline_);
        QVERIFY(h.trace.contains(QStringLiteral("key 28 up")));
        QVERIFY(h.logEvents(*server).contains(
            QStringLiteral("release_all reason=release_all from iPhone pressed=[]")));

        // The release handed its reason to the screens through the main queue.
        QTRY_COMPARE(server->lastReceivedEvent(), QStringLiteral("release_all from iPhone"));

        // Work for the screens queued by the network side is dropped once the server is gone.
        bool ran = false;
        // Queued but not yet delivered: no events are processed between this and the reset below,
        // so the server is gone when its turn comes.
        server->onMainQueue([&ran](MacControllerServer&) { ran = true; });
        server.reset();
        // Gives the queued work its chance to run. Without this, ran would be false for the wrong
        // reason.
        QCoreApplication::processEvents();
        QVERIFY(!ran);

        // Its notification observers went with it: a command posted now reaches nobody.
        QVERIFY(h.notifications.post(QString(NotificationCenter::cliCommand), {}));
        QVERIFY(h.notifications.post(QString(NotificationCenter::profileStoreChanged), {}));
        QCoreApplication::processEvents();
    }
};

// A QCoreApplication without a GUI, because queued signals, notifications and QTRY need an event
// loop.
QTEST_GUILESS_MAIN(tst_MacControllerServer)
#include "tst_MacControllerServer.moc"
