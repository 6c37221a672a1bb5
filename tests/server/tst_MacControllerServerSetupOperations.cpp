#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "model/style/GamepadEditorDeviceFrame.h"
#include "output/RecordingHidDevice.h"
#include "platform/FakeApplicationWorkspace.h"
#include "platform/GioApplicationWorkspace.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/MainQueue.h"
#include "platform/SessionBusNotificationCenter.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "server/MacBindingStore.h"
#include "server/MacControllerServer.h"

namespace tavelo {

// Holds input the way the input path leaves it, so the release of an edit can be observed.
class MacControllerServerTestAccess {
public:
    static void holdKey(MacControllerServer& s, GameButton button, MacKeyBinding binding) {
        s.onNetworkQueueAndWait([button, binding](MacControllerServer& server) {
            const KeyBindingTable keys{{button, binding}};
            InputOutputRouter& router = server.m_inputPath->router();
            router.setRealtimeBindings(MacControlOutputBinding::outputBindingsFromKeyBindings(keys), keys);
            router.applyButtonEdge(button, ButtonPressState::down, QStringLiteral("iPhone"));
            server.pushRealtimeToInputPath();
        });
    }
    static bool isDown(MacControllerServer& s, GameButton button) {
        bool down = false;
        s.onNetworkQueueAndWait(
            [&down, button](MacControllerServer& server) { down = server.m_inputPath->router().inputPressedButtons().contains(button); });
        return down;
    }
};

}  // namespace tavelo

using namespace tavelo;
using Access = MacControllerServerTestAccess;

namespace {

class TracingPoster final : public InputEventPoster {
public:
    explicit TracingPoster(std::function<void(QString)> note) : m_note(std::move(note)) {}
    QString name() const override { return QStringLiteral("tracing"); }
    bool isAvailable() const override { return true; }
    void postKeyActions(std::span<const KeyAction> actions) override {
        for (const KeyAction& action : actions)
            m_note(QStringLiteral("key %1 %2").arg(action.code).arg(action.down ? QStringLiteral("down") : QStringLiteral("up")));
    }
    void moveBy(double, double) override {}
    void postButton(ControllerPointerButton, bool) override {}
    void scroll(qint32, qint32) override {}

private:
    std::function<void(QString)> m_note;
};

class RecordingPhoneLink final : public PhoneLink {
public:
    bool hasPairedPhone() const override { return true; }
    void sendToPairedPhone(const ControllerMessage& message) override {
        const QMutexLocker lock(&m_mutex);
        m_sent.push_back(message);
    }
    std::vector<ControllerMessage> sent() const {
        const QMutexLocker lock(&m_mutex);
        return m_sent;
    }
    // What was sent once the network steps queued so far have run.
    QStringList types(MacControllerServer& server) const {
        (void)server.realtimeState();
        QStringList names;
        for (const ControllerMessage& message : sent())
            names.append(rawValue(message.type));
        return names;
    }

private:
    mutable QMutex m_mutex;
    std::vector<ControllerMessage> m_sent;
};

MacKeyBinding key(quint16 code) {
    MacKeyBinding binding;
    binding.keyCode = code;
    return binding;
}

struct Harness {
    QTemporaryDir folder;
    ManualClock clock;
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults")};
    InMemoryNotificationCenter memoryNotifications;
    NotificationCenter* notifications = &memoryNotifications;
    ApplicationWorkspace* workspace = nullptr;
    QString profileStoreChanged = QString(NotificationCenter::profileStoreChanged);
    MainQueue mainQueue;
    std::shared_ptr<RecordingHidDevice::Journal> gamepad = std::make_shared<RecordingHidDevice::Journal>();
    RecordingPhoneLink phone;
    QStringList trace;
    QMutex traceMutex;

    // The keys posted up so far (as back-end codes).
    int keysReleased() {
        const QMutexLocker lock(&traceMutex);
        return int(trace.filter(QRegularExpression(QStringLiteral(" up$"))).size());
    }

    std::unique_ptr<MacControllerServer> start() {
        MacControllerServerEnvironment environment;
        environment.clock = &clock;
        environment.defaults = defaults;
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
        environment.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        return std::make_unique<MacControllerServer>(std::move(environment));
    }

    QStringList logEvents(MacControllerServer& server) {
        (void)server.logQueue().sync([] {});
        QFile file(folder.path() + QStringLiteral("/events.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList events;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                events.append(QString::fromUtf8(line.mid(line.indexOf("] ") + 2)));
        }
        return events;
    }

    GamepadConfigurationProfile profile(const QString& name, GamepadProfileOutputMode mode) {
        GamepadConfigurationProfile setup;
        setup.name = name;
        setup.customization = GamepadCustomization().normalized();  // every built-in button shown
        setup.customization.labelOverrides[GameButton::pause] = name;  // tells the layouts apart
        setup.outputMode = mode;
        setup.updatedAt = clock.millisecondsSince1970();
        return setup.normalized();
    }

    // Two stored setups, A active and default, each with its own key table.
    std::pair<GamepadConfigurationProfile, GamepadConfigurationProfile> storeTwoSetups(
        GamepadProfileOutputMode modeA = GamepadProfileOutputMode::keyboard,
        GamepadProfileOutputMode modeB = GamepadProfileOutputMode::keyboard) {
        const GamepadConfigurationProfile a = profile(QStringLiteral("Alpha"), modeA);
        const GamepadConfigurationProfile b = profile(QStringLiteral("Beta"), modeB);
        const Result<QByteArray> encoded =
            GamepadConfigurationProfilePersistence::encodeStoredState({{a, b}, a.id, a.id});
        (void)defaults.setData(GamepadConfigurationProfilePersistence::profilesKey, *encoded);
        const ProfileKeyBindingTables tables{
            {a.id, {{GameButton::jump, key(1)}, {GameButton::attack, key(2)}}},
            {b.id, {{GameButton::jump, key(11)}, {GameButton::attack, key(12)}}},
        };
        (void)defaults.setData(MacBindingStore::profileKeyBindingsKey,
                               *MacBindingStore::encodeProfileKeyBindings(tables));
        return {a, b};
    }
};

MacControllerServer::RealtimeState publishedState(const MacControllerServer& server) {
    return {server.keyBindings(),      server.outputBindings(),          server.gamepadCustomization(),
            server.gamepadProfiles(),  server.activeGamepadProfileID(),  server.defaultGamepadProfileID(),
            server.activeOutputMode()};
}

const GamepadConfigurationProfile& setupNamed(const MacControllerServer& server, const QString& name) {
    for (const GamepadConfigurationProfile& profile : server.gamepadProfiles()) {
        if (profile.name == name)
            return profile;
    }
    qFatal("no setup named %s", qPrintable(name));
}

std::optional<KeypadElementOutputBinding> outputOf(const GamepadCustomization& layout, GameButton button) {
    for (const KeypadElement& element : layout.elements) {
        if (element.builtInButton == button)
            return element.output;
    }
    return std::nullopt;
}

QString pauseLabel(const GamepadCustomization& layout) {
    const auto label = layout.labelOverrides.find(GameButton::pause);
    return label == layout.labelOverrides.end() ? QString() : label->second;
}

QString frameID(GamepadEditorDeviceOrientation orientation) {
    for (const GamepadEditorDeviceFrame& frame : GamepadEditorDeviceFrame::all()) {
        if (frame.orientation == orientation)
            return frame.id();
    }
    return {};
}

}  // namespace

class tst_MacControllerServerSetupOperations : public QObject {
    Q_OBJECT

private slots:
    void switchingSetupsKeepsEachSetupsOwnBindingsAndLayout() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        QCOMPARE(server->activeGamepadProfileID(), a.id);

        // Clear jump in A: its own table no longer has it.
        server->updateOutputBinding(MacControlOutputBinding{}, GameButton::jump);
        QVERIFY(!server->keyBindings().contains(GameButton::jump));
        h.clock.advance(std::chrono::milliseconds(1000));

        Access::holdKey(*server, GameButton::attack, key(2));
        server->selectGamepadProfile(b.id, QStringLiteral("mac"));
        QCOMPARE(server->activeGamepadProfileID(), b.id);
        QCOMPARE(server->keyBindings().at(GameButton::jump), key(11));
        QCOMPARE(pauseLabel(server->gamepadCustomization()), QStringLiteral("Beta"));
        QCOMPARE(server->gamepadCustomization().updatedAt, h.clock.millisecondsSince1970());
        QVERIFY(h.keysReleased() == 1);
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Switched keypad to Beta"));
        QCOMPARE(server->realtimeState(), publishedState(*server));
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
        QCOMPARE(server->profileKeyBindings().at(b.id).at(GameButton::jump), key(11));
        QCOMPARE(server->profileOutputBindings().at(a.id), server->outputBindings());

        // A restart reads back what was saved.
        server.reset();
        auto again = h.start();
        QCOMPARE(again->activeGamepadProfileID(), a.id);
        QVERIFY(!again->keyBindings().contains(GameButton::jump));
    }

    void unknownIdentifiersChangeNothingAndTheDefaultIsSent() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        const auto before = publishedState(*server);
        server->selectGamepadProfile(QUuid::createUuid(), QStringLiteral("mac"));
        server->setDefaultGamepadProfile(QUuid::createUuid(), QStringLiteral("mac"));
        QCOMPARE(publishedState(*server), before);
        QCOMPARE(server->realtimeState(), before);
        QVERIFY(h.phone.sent().empty());

        Access::holdKey(*server, GameButton::jump, key(1));
        server->setDefaultGamepadProfile(b.id, QStringLiteral("iphone"));
        QCOMPARE(server->defaultGamepadProfileID(), b.id);
        QCOMPARE(server->activeGamepadProfileID(), a.id);
        QVERIFY(Access::isDown(*server, GameButton::jump));  // nothing released
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Updated default keypad setup"));
        QCOMPARE(h.phone.types(*server), QStringList{QStringLiteral("gamepad_profiles")});
        QCOMPARE(h.phone.sent().back().defaultGamepadProfileID, b.id);
        QCOMPARE(GamepadConfigurationProfilePersistence(h.defaults, h.clock).load(std::nullopt).defaultProfileID,
                 b.id);
    }

    void layoutUpdatesGoIntoTheActiveSetupsOrientation() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();

        // Same content, only a new time stamp: nothing happens.
        GamepadCustomization same = server->gamepadCustomization();
        same.updatedAt += 5000;
        server->updateGamepadCustomization(same);
        QVERIFY(h.phone.sent().empty());
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("None"));

        h.clock.advance(std::chrono::milliseconds(2000));
        GamepadCustomization portrait = server->gamepadCustomization();
        portrait.deviceCanvas.frameID = frameID(GamepadEditorDeviceOrientation::portrait);
        portrait.labelOverrides[GameButton::attack] = QStringLiteral("Hit");
        server->updateGamepadCustomization(portrait);

        const GamepadConfigurationProfile& active = setupNamed(*server, QStringLiteral("Alpha"));
        QVERIFY(active.portraitCustomization);
        QVERIFY(active.portraitCustomization->hasSameContent(portrait.normalized()));
        QVERIFY(active.customization.hasSameContent(portrait.normalized()));
        QCOMPARE(active.updatedAt, h.clock.millisecondsSince1970());
        QCOMPARE(server->gamepadCustomization().updatedAt, h.clock.millisecondsSince1970());
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Updated iPhone keypad layout"));
        QCOMPARE(h.phone.types(*server), QStringList{QStringLiteral("gamepad_customization")});
        QCOMPARE(server->realtimeState(), publishedState(*server));
        QCOMPARE(h.logEvents(*server).filter(QStringLiteral("gamepad_customization_updated")),
                 QStringList{QStringLiteral("gamepad_customization_updated source=mac")});
    }

    void setupStateCommitsRepairAndPrune_data() {
        QTest::addColumn<QString>("commit");
        QTest::newRow("delete the active setup") << QStringLiteral("delete");
        QTest::newRow("empty list") << QStringLiteral("empty");
        QTest::newRow("unknown identifiers") << QStringLiteral("unknown");
    }
    void setupStateCommitsRepairAndPrune() {
        QFETCH(QString, commit);
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        Access::holdKey(*server, GameButton::jump, key(1));

        if (commit == QLatin1String("delete")) {
            server->applyGamepadProfileState({b}, a.id, a.id);
            QCOMPARE(server->activeGamepadProfileID(), b.id);
            QCOMPARE(server->defaultGamepadProfileID(), b.id);
            QVERIFY(!server->profileKeyBindings().contains(a.id));
            QVERIFY(!server->profileOutputBindings().contains(a.id));
            QCOMPARE(server->keyBindings().at(GameButton::jump), key(11));
            QCOMPARE(pauseLabel(server->gamepadCustomization()), QStringLiteral("Beta"));
        } else if (commit == QLatin1String("empty")) {
            const GamepadCustomization current = server->gamepadCustomization();
            server->applyGamepadProfileState({}, a.id, a.id);
            QCOMPARE(server->gamepadProfiles().front().name, QStringLiteral("Current Setup"));
            QCOMPARE(server->activeGamepadProfileID(), server->gamepadProfiles().front().id);
            QCOMPARE(server->defaultGamepadProfileID(), server->activeGamepadProfileID());
            // The same document in content: the layout is not republished.
            QCOMPARE(server->gamepadCustomization(), current);
            QVERIFY(server->profileKeyBindings().size() == 1);
        } else {
            server->applyGamepadProfileState({a, b}, QUuid::createUuid(), QUuid::createUuid());
            QCOMPARE(server->activeGamepadProfileID(), a.id);
            QCOMPARE(server->defaultGamepadProfileID(), a.id);
        }
        QVERIFY(Access::isDown(*server, GameButton::jump));  // a commit releases nothing
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("None"));
        QCOMPARE(h.phone.types(*server), QStringList{QStringLiteral("gamepad_profiles")});
        QCOMPARE(server->realtimeState(), publishedState(*server));
        const auto stored = GamepadConfigurationProfilePersistence(h.defaults, h.clock).load(std::nullopt);
        QCOMPARE(stored.activeProfileID, server->activeGamepadProfileID());
        QCOMPARE(stored.profiles.size(), server->gamepadProfiles().size());
    }

    void outputModeSwitchMirrorsEveryButtonIntoTheLayout() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups(GamepadProfileOutputMode::keyboard);
        auto server = h.start();
        Access::holdKey(*server, GameButton::jump, key(1));

        server->setOutputMode(GamepadProfileOutputMode::controller);
        QVERIFY(h.keysReleased() == 1);
        QCOMPARE(server->activeOutputMode(), GamepadProfileOutputMode::controller);
        QCOMPARE(server->outputBindings(), MacControlOutputBinding::defaultControllerBindings());
        QCOMPARE(server->profileOutputBindings().at(a.id), server->outputBindings());
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Switched output to Controller"));
        const auto jump = outputOf(server->gamepadCustomization(), GameButton::jump);
        QVERIFY(jump);
        QCOMPARE(jump->gamepadButtons,
                 MacControlOutputBinding::defaultControllerBindings().at(GameButton::jump).gamepadButtons);
        QVERIFY(!jump->keyboard);
        // The stored setup and the published layout agree.
        QCOMPARE(outputOf(setupNamed(*server, QStringLiteral("Alpha")).customization, GameButton::jump), jump);
        QCOMPARE(h.phone.types(*server), QStringList{QStringLiteral("gamepad_profiles")});
        QCOMPARE(server->realtimeState(), publishedState(*server));
        QVERIFY(h.logEvents(*server).contains(QStringLiteral("output_mode profile=") + json::uuidText(a.id) +
                                              QStringLiteral(" mode=controller")));

        // Custom starts from the controller map; keyboard derives from the keys again.
        server->setOutputMode(GamepadProfileOutputMode::custom);
        QCOMPARE(server->outputBindings(), MacControlOutputBinding::defaultControllerBindings());
        server->setOutputMode(GamepadProfileOutputMode::keyboard);
        QCOMPARE(server->outputBindings(),
                 MacControlOutputBinding::outputBindingsFromKeyBindings(server->keyBindings()));
        QVERIFY(!outputOf(server->gamepadCustomization(), GameButton::dash));  // A has no key for dash
        QCOMPARE(outputOf(server->gamepadCustomization(), GameButton::jump)->keyboard,
                 key(1).keypadKeyboardBinding());
    }

    void perButtonEditsReleaseTheButtonAndLeaveTheSetupCustom() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups(GamepadProfileOutputMode::controller);
        auto server = h.start();

        // Controller mode with jump's key: the gamepad button joins the key binding.
        Access::holdKey(*server, GameButton::jump, key(1));
        server->setGamepadOutputButton(VirtualGamepadButton::north, GameButton::jump);
        // The edit waits for the network step: the key is already up and the button no longer down.
        QVERIFY(h.keysReleased() == 1);
        QVERIFY(!Access::isDown(*server, GameButton::jump));
        const MacControlOutputBinding expected{key(1), {VirtualGamepadButton::north}};
        QCOMPARE(server->outputBindings().at(GameButton::jump), expected);
        QCOMPARE(server->activeOutputMode(), GamepadProfileOutputMode::custom);
        QCOMPARE(server->gamepadOutputButton(GameButton::jump), VirtualGamepadButton::north);
        QCOMPARE(server->lastReceivedEvent(),
                 QStringLiteral("Mapped Action 1 to ") + shortLabel(VirtualGamepadButton::north));
        QCOMPARE(server->realtimeState(), publishedState(*server));
        QCOMPARE(h.phone.types(*server), QStringList{QStringLiteral("gamepad_profiles")});

        // Clearing a gamepad-only output removes the button from both tables and from the layout.
        server->updateOutputBinding(MacControlOutputBinding{std::nullopt, {VirtualGamepadButton::south}},
                                    GameButton::attack);
        server->setGamepadOutputButton(std::nullopt, GameButton::attack);
        QVERIFY(!server->outputBindings().contains(GameButton::attack));
        QVERIFY(!server->keyBindings().contains(GameButton::attack));
        QVERIFY(!outputOf(server->gamepadCustomization(), GameButton::attack));
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Cleared gamepad output for Action 2"));

        // A shortcut in custom mode keeps the button's gamepad part; its log names a sequence.
        MacKeyBinding twoStrokes = MacKeyBinding::fromStrokes({MacKeyStroke{3, {}}, MacKeyStroke{4, {}}});
        server->setKeyBinding(twoStrokes, GameButton::jump);
        const MacControlOutputBinding withShortcut{twoStrokes, {VirtualGamepadButton::north}};
        QCOMPARE(server->outputBindings().at(GameButton::jump), withShortcut);
        QCOMPARE(outputOf(server->gamepadCustomization(), GameButton::jump)->keyboard,
                 twoStrokes.keypadKeyboardBinding());
        QCOMPARE(server->profileKeyBindings().at(a.id), server->keyBindings());
        QVERIFY(h.logEvents(*server).last().endsWith(QStringLiteral(" mode=custom sequence=true")));

        // A reset of a button without a default does nothing at all.
        const auto before = publishedState(*server);
        const QString text = server->lastReceivedEvent();
        server->resetOutputBinding(GameButton::custom3);
        QCOMPARE(publishedState(*server), before);
        QCOMPARE(server->lastReceivedEvent(), text);
        server->resetOutputBinding(GameButton::jump);
        QCOMPARE(server->outputBindings().at(GameButton::jump),
                 MacControlOutputBinding::defaultKeyboardBindings().at(GameButton::jump));
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Reset output for Action 1"));
    }

    void shortcutsInControllerModeKeepTheOutputs() {
        Harness h;
        h.storeTwoSetups(GamepadProfileOutputMode::controller);
        auto server = h.start();
        server->setKeyBinding(key(40), GameButton::dash);
        QCOMPARE(server->keyBindings().at(GameButton::dash), key(40));
        QCOMPARE(server->outputBindings(), MacControlOutputBinding::defaultControllerBindings());
        QCOMPARE(server->activeOutputMode(), GamepadProfileOutputMode::controller);
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Saved keyboard shortcut for Action 3"));
        QVERIFY(h.logEvents(*server).last().endsWith(QStringLiteral(" mode=controller sequence=false")));
    }

    void mirrorWritesEveryElementThatStandsForTheButton() {
        GamepadCustomization layout = GamepadCustomization().normalized();
        KeypadElement* jump = nullptr;
        KeypadElement* other = nullptr;
        for (KeypadElement& element : layout.elements) {
            if (element.builtInButton == GameButton::jump)
                jump = &element;
            else if (element.builtInButton == GameButton::attack)
                other = &element;
        }
        QVERIFY(jump && other);
        const KeypadElementOutputBinding part{std::nullopt, {VirtualGamepadButton::east}};
        jump->partOutputs[KeypadElementInputPart{}] = part;
        other->legacySlot = GameButton::jump;  // stands for jump as well
        const QUuid otherID = other->id;
        layout = layout.normalized();

        const KeypadKeyboardBinding keyboard = key(7).keypadKeyboardBinding();
        MacControllerServer::syncBindingIntoLayout(layout, GameButton::jump, keyboard,
                                                   std::set{VirtualGamepadButton::south});
        int written = 0;
        for (const KeypadElement& element : layout.elements) {
            if (element.builtInButton == GameButton::jump || element.id == otherID) {
                QCOMPARE(element.output, (KeypadElementOutputBinding{keyboard, {VirtualGamepadButton::south}}));
                ++written;
            }
            if (element.builtInButton == GameButton::jump)
                QCOMPARE(element.partOutputs.at(KeypadElementInputPart{}), part);
        }
        QCOMPARE(written, 2);

        // No binding, or an empty one, clears the output.
        MacControllerServer::syncBindingIntoLayout(layout, GameButton::jump, std::nullopt, std::set<VirtualGamepadButton>{});
        QVERIFY(!outputOf(layout, GameButton::jump));

        // A document with nothing standing for the button is left exactly as it was.
        GamepadCustomization untouched = layout;
        untouched.updatedAt = 42;
        const GamepadCustomization copy = untouched;
        MacControllerServer::syncBindingIntoLayout(untouched, GameButton::custom8, keyboard, std::nullopt);
        QCOMPARE(untouched, copy);
    }

    void undoSnapshotsRestoreExactly() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups(GamepadProfileOutputMode::keyboard);
        auto server = h.start();
        const MacEditorUndoSnapshot before = server->makeEditorUndoSnapshot();
        QCOMPARE(server->makeEditorUndoSnapshot(), before);

        server->setOutputMode(GamepadProfileOutputMode::custom);
        server->setGamepadOutputButton(VirtualGamepadButton::west, GameButton::dash);
        server->setKeyBinding(key(30), GameButton::jump);
        server->applyGamepadProfileState({setupNamed(*server, QStringLiteral("Alpha"))}, a.id, a.id);
        QVERIFY(!server->profileKeyBindings().contains(b.id));
        QVERIFY(server->makeEditorUndoSnapshot() != before);

        h.clock.advance(std::chrono::milliseconds(3000));
        Access::holdKey(*server, GameButton::jump, key(30));
        server->restoreEditorUndoSnapshot(before, QStringLiteral("Set Output"));
        QVERIFY(h.keysReleased() == 1);
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Set Output"));
        MacEditorUndoSnapshot restored = server->makeEditorUndoSnapshot();
        // Only the published layout's stamp is new.
        QCOMPARE(restored.gamepadCustomization.updatedAt, h.clock.millisecondsSince1970());
        restored.gamepadCustomization.updatedAt = before.gamepadCustomization.updatedAt;
        QCOMPARE(restored, before);
        QCOMPARE(server->activeOutputMode(), GamepadProfileOutputMode::keyboard);
        QCOMPARE(server->realtimeState(), publishedState(*server));
        QCOMPARE(h.phone.types(*server).last(), QStringLiteral("gamepad_profiles"));

        // What was restored is what a restart finds.
        server.reset();
        auto again = h.start();
        QCOMPARE(again->profileKeyBindings().at(b.id).at(GameButton::jump), key(11));
        QCOMPARE(again->gamepadProfiles().size(), std::size_t(2));
    }

    void restoringRepairsABrokenSnapshot() {
        Harness h;
        h.storeTwoSetups();
        auto server = h.start();
        MacEditorUndoSnapshot broken = server->makeEditorUndoSnapshot();
        broken.gamepadProfiles.clear();
        broken.profileKeyBindings.emplace(QUuid::createUuid(), KeyBindingTable{});
        server->restoreEditorUndoSnapshot(broken, QStringLiteral("Delete Setup"));
        QCOMPARE(server->gamepadProfiles().front().name, QStringLiteral("Current Setup"));
        QCOMPARE(server->activeGamepadProfileID(), server->gamepadProfiles().front().id);
        QCOMPARE(server->defaultGamepadProfileID(), server->activeGamepadProfileID());
        QCOMPARE(server->profileKeyBindings().size(), std::size_t(1));
    }

    void launchingTheAttachedApplication_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("released");
        QTest::newRow("no such setup") << QStringLiteral("missing")
                                       << QStringLiteral("No keypad setup found for launch") << false;
        QTest::newRow("no application") << QStringLiteral("Beta")
                                        << QStringLiteral("No application attached to Beta") << false;
        QTest::newRow("application gone") << QStringLiteral("Gone") << QStringLiteral("Couldn’t find Gone App")
                                          << false;
        QTest::newRow("launched") << QStringLiteral("Alpha") << QStringLiteral("Launched Marker") << true;
    }
    void launchingTheAttachedApplication() {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        QFETCH(bool, released);
        Harness h;
        GioApplicationWorkspace workspace;
        h.workspace = &workspace;
        GamepadConfigurationProfile alpha = h.profile(QStringLiteral("Alpha"), GamepadProfileOutputMode::keyboard);
        GamepadProfileLaunchTarget marker;
        marker.displayName = QStringLiteral("Marker");
        marker.bundleIdentifier = QStringLiteral("org.example.SetupMarker.desktop");
        alpha.launchTarget = marker;
        GamepadConfigurationProfile gone = h.profile(QStringLiteral("Gone"), GamepadProfileOutputMode::keyboard);
        GamepadProfileLaunchTarget missing;
        missing.displayName = QStringLiteral("Gone App");
        missing.bundleIdentifier = QStringLiteral("org.example.NotInstalled");
        missing.filePath = QStringLiteral("/nowhere/gone.desktop");
        gone.launchTarget = missing;
        const GamepadConfigurationProfile beta = h.profile(QStringLiteral("Beta"), GamepadProfileOutputMode::keyboard);
        (void)h.defaults.setData(
            GamepadConfigurationProfilePersistence::profilesKey,
            *GamepadConfigurationProfilePersistence::encodeStoredState({{alpha, beta, gone}, alpha.id, alpha.id}));
        auto server = h.start();
        Access::holdKey(*server, GameButton::jump, key(1));

        std::optional<QUuid> id;
        if (setup == QLatin1String("missing"))
            id = QUuid::createUuid();
        else if (setup != QLatin1String("Alpha"))
            id = setupNamed(*server, setup).id;  // Alpha: none given, the active setup
        server->launchAttachedApplication(id, QStringLiteral("iphone"));
        QTRY_COMPARE(server->lastReceivedEvent(), expected);
        QCOMPARE(!Access::isDown(*server, GameButton::jump), released);
        if (released) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir::temp().filePath(QStringLiteral("setup-marker"))), 10000);
            QVERIFY(h.logEvents(*server).contains(QStringLiteral("launch_application source=iphone profile=") +
                                                  json::uuidText(alpha.id) +
                                                  QStringLiteral(" bundle=org.example.SetupMarker.desktop")));
        }
        QCOMPARE(server->activeGamepadProfileID(), alpha.id);
    }

    void aRejectedLaunchIsReportedWithInputReleased() {
        Harness h;
        FakeApplicationWorkspace workspace;
        const DesktopApplication app{QStringLiteral("org.example.Tool.desktop"),
                                     QStringLiteral("/apps/org.example.Tool.desktop"), QStringLiteral("Tool")};
        workspace.addApplication(app);
        workspace.setLaunchError(QStringLiteral("no display"));
        h.workspace = &workspace;
        GamepadConfigurationProfile alpha = h.profile(QStringLiteral("Alpha"), GamepadProfileOutputMode::keyboard);
        GamepadProfileLaunchTarget target;
        target.displayName = QStringLiteral("Tool");
        target.filePath = app.filePath;
        alpha.launchTarget = target;
        (void)h.defaults.setData(
            GamepadConfigurationProfilePersistence::profilesKey,
            *GamepadConfigurationProfilePersistence::encodeStoredState({{alpha}, alpha.id, alpha.id}));
        auto server = h.start();
        Access::holdKey(*server, GameButton::jump, key(1));
        server->launchAttachedApplication(std::nullopt, QStringLiteral("mac"));
        // The outcome comes on a later turn of the main queue, never inside the request.
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("None"));
        QTRY_VERIFY(server->lastReceivedEvent().startsWith(QStringLiteral("Couldn’t launch Tool: ")));
        QVERIFY(!Access::isDown(*server, GameButton::jump));
        QVERIFY(h.logEvents(*server).last().startsWith(QStringLiteral("launch_application_failed source=mac profile=") +
                                                       json::uuidText(alpha.id) + QStringLiteral(" error=")));
    }

    void setupsMessageLabelsEachSetupWithItsOwnBindings() {
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        server->selectGamepadProfile(b.id, QStringLiteral("mac"));
        server->setDefaultGamepadProfile(b.id, QStringLiteral("mac"));
        (void)server->realtimeState();
        const ControllerMessage message = h.phone.sent().back();
        QCOMPARE(rawValue(message.type), QStringLiteral("gamepad_profiles"));
        QVERIFY(message.gamepadProfiles);
        std::map<QUuid, QString> jumpLabels;
        for (const GamepadProfilePayload& payload : *message.gamepadProfiles) {
            const auto setup = json::decodeJsonValue<GamepadConfigurationProfile>(payload);
            QVERIFY(setup);
            jumpLabels[setup->id] = setup->customization.labelOverrides.at(GameButton::jump);
        }
        QCOMPARE(jumpLabels.at(a.id), key(1).displayText());
        QCOMPARE(jumpLabels.at(b.id), key(11).displayText());
    }

    void externalUpdatesApplyTheCarriedStateOrReload_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("carried state") << QStringLiteral("carried");
        QTest::newRow("empty list with a layout") << QStringLiteral("empty");
        QTest::newRow("state as text") << QStringLiteral("text");
        QTest::newRow("oversized state") << QStringLiteral("oversized");
    }
    void externalUpdatesApplyTheCarriedStateOrReload() {
        QFETCH(QString, kind);
        Harness h;
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        const GamepadConfigurationProfile c = h.profile(QStringLiteral("Gamma"), GamepadProfileOutputMode::controller);

        QVariantMap userInfo;
        const QByteArray state =
            *GamepadConfigurationProfilePersistence::encodeStoredState({{b, c}, QUuid::createUuid(), std::nullopt});
        if (kind == QLatin1String("carried")) {
            userInfo[QStringLiteral("profileStateData")] = state;
            userInfo[QStringLiteral("keyBindingsData")] = QByteArray(R"({"jump":{"keyCode":50,"modifiers":0}})");
            userInfo[QStringLiteral("profileKeyBindingsData")] = QByteArray("not json");
        } else if (kind == QLatin1String("empty")) {
            GamepadCustomization layout;
            layout.labelOverrides[GameButton::pause] = QStringLiteral("Carried");
            userInfo[QStringLiteral("profileStateData")] =
                *GamepadConfigurationProfilePersistence::encodeStoredState({{}, std::nullopt, std::nullopt});
            userInfo[QStringLiteral("activeCustomizationData")] = *json::encodeJson(layout);
        } else if (kind == QLatin1String("text")) {
            userInfo[QStringLiteral("profileStateData")] = QString::fromUtf8(state);
        } else {
            userInfo[QStringLiteral("profileStateData")] =
                QByteArray(state + QByteArray(MacControllerServer::maxExternalUpdateItemBytes, ' '));
        }
        // What another process left in the defaults: B active.
        (void)h.defaults.setData(GamepadConfigurationProfilePersistence::profilesKey,
                                 *GamepadConfigurationProfilePersistence::encodeStoredState({{a, b}, b.id, a.id}));

        QVERIFY(h.memoryNotifications.post(QString(NotificationCenter::profileStoreChanged), userInfo));
        if (kind == QLatin1String("carried")) {
            QTRY_COMPARE(server->lastReceivedEvent(), QStringLiteral("Applied keypad profiles from cli"));
            QCOMPARE(server->activeGamepadProfileID(), b.id);  // unknown active: the first setup
            QCOMPARE(server->defaultGamepadProfileID(), b.id);
            QCOMPARE(server->keyBindings().at(GameButton::jump), key(50));
            QCOMPARE(server->profileKeyBindings().at(b.id).at(GameButton::jump), key(50));
            QVERIFY(!server->profileKeyBindings().contains(a.id));
            QVERIFY(h.logEvents(*server).contains(
                QStringLiteral("gamepad_profiles_applied_from_notification source=cli profile=") +
                json::uuidText(b.id)));
            const auto stored = GamepadConfigurationProfilePersistence(h.defaults, h.clock).load(std::nullopt);
            QCOMPARE(stored.profiles.size(), std::size_t(2));
            QCOMPARE(stored.profiles.back().id, c.id);
        } else if (kind == QLatin1String("empty")) {
            QTRY_COMPARE(server->lastReceivedEvent(), QStringLiteral("Applied keypad profiles from cli"));
            QCOMPARE(server->gamepadProfiles().front().name, QStringLiteral("Current Setup"));
            QCOMPARE(pauseLabel(server->gamepadCustomization()), QStringLiteral("Carried"));
        } else {
            QTRY_COMPARE(server->lastReceivedEvent(), QStringLiteral("Reloaded keypad profiles from cli"));
            QCOMPARE(server->activeGamepadProfileID(), b.id);
            QCOMPARE(server->keyBindings().at(GameButton::jump), key(11));
            QVERIFY(h.logEvents(*server).contains(QStringLiteral("gamepad_profiles_reloaded source=cli profile=") +
                                                  json::uuidText(b.id)));
        }
        QCOMPARE(h.phone.types(*server).last(), QStringLiteral("gamepad_profiles"));
        QCOMPARE(server->realtimeState(), publishedState(*server));
    }

    void anExternalUpdateArrivesOverTheSessionBus() {
        if (!SessionBusNotificationCenter::isAvailable())
            QSKIP("no session bus");
        SessionBusNotificationCenter bus;
        Harness h;
        h.notifications = &bus;
        // Other suites' servers listen on the same bus: a name of this process's own reaches only this one.
        h.profileStoreChanged = QStringLiteral("com.larkspan.TaveloMac.profileStoreChangedSetupOps%1")
                                    .arg(QCoreApplication::applicationPid());
        const auto [a, b] = h.storeTwoSetups();
        auto server = h.start();
        GamepadConfigurationProfile renamed = b;
        renamed.name = QStringLiteral("Beta from the command line");
        QVariantMap userInfo;
        userInfo[QStringLiteral("profileStateData")] =
            *GamepadConfigurationProfilePersistence::encodeStoredState({{a, renamed}, renamed.id, a.id});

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

int main(int argc, char** argv) {
    // The launch test finds its desktop entry in an applications folder of its own.
    QTemporaryDir data;
    QDir().mkpath(data.filePath(QStringLiteral("applications")));
    QFile entry(data.filePath(QStringLiteral("applications/org.example.SetupMarker.desktop")));
    if (!entry.open(QIODevice::WriteOnly))
        return 1;
    entry.write("[Desktop Entry]\nType=Application\nName=Marker\nExec=touch " +
                QFile::encodeName(QDir::temp().filePath(QStringLiteral("setup-marker"))) + "\n");
    entry.close();
    QFile::remove(QDir::temp().filePath(QStringLiteral("setup-marker")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.filePath(QStringLiteral("none"))));
    QCoreApplication app(argc, argv);
    tst_MacControllerServerSetupOperations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MacControllerServerSetupOperations.moc"
