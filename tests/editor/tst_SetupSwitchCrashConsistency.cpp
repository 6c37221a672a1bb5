/*
 * Runs an editor and its server on a temporary settings folder, takes them through a chain of
 * setup operations and examines each state the two stored files went through. A write observer
 * copies both files after a write to either one. When the operations are done, the copies are put
 * one after another into a second folder and read twice, first as raw records and then through the
 * loading a restart uses. `m_expected` ties setup ids to markers and has to know a new setup
 * before any check runs. Start-up goes from seeded files to server, host, editor and observer, and
 * cleanup goes backwards.
 */
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorServerHost.h"
#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/MainQueue.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "server/MacControllerServer.h"

using namespace tavelo;
using Persistence = GamepadConfigurationProfilePersistence;

// The helper can be killed at any moment. A setup operation of the editor writes the setups and the last
// layout in several steps; whatever moment the process dies, the setups file and what a restart loads
// from the folder never give one setup another setup's keypad. Every state the settings folder passes
// through is recorded as it lands (each write of any key) and checked, setup by setup.
namespace {

// Each seeded setup's keypad carries a custom key whose label names the setup it belongs to.
const QString markerPrefix = QStringLiteral("Marker ");

GamepadCustomization markedKeypad(const QString& name, GamepadAccentStyle accent) {
    GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
    document.accentStyle = accent;
    document.addCustomButton(QUuid::createUuid(), GameButton::custom1);
    // back() is taken to be the key added on the line before, so nothing may be added in between.
    document.customButtons.back().label = markerPrefix + name;
    return document.normalized();
}

// The markers a setup's documents carry, in any orientation.
QStringList markersOf(const GamepadConfigurationProfile& profile) {
    QStringList markers;
    const auto collect = [&](const GamepadCustomization& document) {
        for (const GamepadCustomButton& control : document.customButtons) {
            // Each marker is listed once, so a setup whose orientations agree gives one entry. If
            // the main document says "Marker A" and the landscape one "Marker B", the result has
            // two entries and cannot equal the single one expected.
            if (control.label.startsWith(markerPrefix) && !markers.contains(control.label))
                markers.append(control.label);
        }
    };
    collect(profile.customization);
    if (profile.portraitCustomization)
        collect(*profile.portraitCustomization);
    if (profile.landscapeCustomization)
        collect(*profile.landscapeCustomization);
    return markers;
}

// The two files at one moment. Both are kept although a write changes just one, because a restart
// reads them together; `writtenKey` serves the failure messages.
struct FolderState {
    QString writtenKey;
    QByteArray profiles;
    QByteArray lastLayout;
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing file and an empty one both give empty bytes, which writeBytes() turns back into a
    // missing file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The replay folder is used for all states in turn, so a file left by the state before has to
    // be removed when this state has none.
    if (bytes.isEmpty()) {
        file.remove();
        return;
    }
    // A failed check returns from this helper alone. The replay loop learns of it through
    // QTest::currentTestFailed().
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class tst_SetupSwitchCrashConsistency : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    ManualClock m_clock;
    // Built from the folder's path, so `m_folder` has to be declared above it.
    UserDefaults m_defaults{m_folder.path() + QStringLiteral("/defaults")};
    InMemoryNotificationCenter m_notifications;
    MainQueue m_mainQueue;
    // The server is given plain pointers to the clock, the notification center and the main queue.
    // They are declared before it and so are destroyed after it.
    std::unique_ptr<MacControllerServer> m_server;
    GamepadEditorUndoStack m_undo;
    std::unique_ptr<GamepadEditorServerHost> m_host;
    std::unique_ptr<GamepadCustomizationEditor> m_editor;

    // Guards `m_states`: the observer appends on the writing thread while the test copies the list
    // on its own.
    QMutex m_statesMutex;
    std::vector<FolderState> m_states;
    // The marker each setup's keypad must carry (empty: none), for every setup that ever existed.
    std::map<QUuid, QString> m_expected;

    // Looks the name up afresh at each call, since the operations change the list. An unknown name
    // ends the whole program through qFatal(), so there is no value to return after the loop.
    const GamepadConfigurationProfile& named(const QString& name) const {
        for (const GamepadConfigurationProfile& profile : m_editor->setups().profiles()) {
            if (profile.name == name)
                return profile;
        }
        qFatal("no setup named %s", qPrintable(name));
    }

    // Runs one operation and writes out everything it handed to the stores.
    template <class Operation>
    void run(Operation operation) {
        operation();
        m_server->flushPendingSaves();
    }

    void checkSetups(const std::vector<GamepadConfigurationProfile>& profiles, const QString& where) {
        for (const GamepadConfigurationProfile& profile : profiles) {
            const auto expected = m_expected.find(profile.id);
            // This has to come before the marker check, which reads through the iterator. Entries
            // of deleted setups stay in the map because earlier states still contain them.
            QVERIFY2(expected != m_expected.end(), qPrintable(where + u": unknown setup " + profile.name));
            // An empty marker becomes an empty list, not a list with one empty string. A setup
            // made from a template must therefore carry no marker at all.
            const QStringList wanted =
                expected->second.isEmpty() ? QStringList() : QStringList{expected->second};
            QVERIFY2(
                markersOf(profile) == wanted,
                qPrintable(QStringLiteral("%1: setup %2 holds %3, not %4")
                               .arg(where, profile.name, markersOf(profile).join(u','), wanted.join(u','))));
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        std::vector<GamepadConfigurationProfile> seeded;
        const std::array<std::pair<const char*, GamepadAccentStyle>, 4> names{
            {{"A", GamepadAccentStyle::blue},
             {"B", GamepadAccentStyle::green},
             {"C", GamepadAccentStyle::purple},
             {"D", GamepadAccentStyle::pink}}};
        for (const auto& [name, accent] : names) {
            GamepadConfigurationProfile profile;
            profile.id = QUuid::createUuid();
            profile.name = QString::fromLatin1(name);
            profile.customization = markedKeypad(profile.name, accent);
            profile.updatedAt = m_clock.millisecondsSince1970();
            seeded.push_back(profile.normalized());
            m_expected.emplace(profile.id, markerPrefix + profile.name);
        }
        Persistence store(m_defaults, m_clock);
        // A is passed for both ids and its keypad is saved as the stored customization too, so the
        // two files agree before the first operation.
        QVERIFY(store.save(seeded, seeded.front().id, seeded.front().id));
        QVERIFY(store.saveStoredGamepadCustomization(seeded.front().customization));

        MacControllerServerEnvironment environment;
        environment.clock = &m_clock;
        environment.defaults = m_defaults;
        environment.inputEventPoster = std::make_shared<RecordingEventPoster>();
        environment.virtualGamepadDeviceFactory =
            RecordingHidDevice::factory(std::make_shared<RecordingHidDevice::Journal>());
        environment.notifications = &m_notifications;
        environment.mainQueue = &m_mainQueue;
        environment.debugLogPath = m_folder.path() + QStringLiteral("/events.log");
        environment.localIPv4Addresses = [] { return QStringList(); };
        m_server = std::make_unique<MacControllerServer>(std::move(environment));

        // The host needs the server, and the editor needs the host and its published setups.
        // attach() then closes the circle by giving the host the editor, so it can only come last.
        m_host = std::make_unique<GamepadEditorServerHost>(*m_server, &m_undo);
        GamepadCustomizationEditor::Dependencies dependencies;
        dependencies.host = m_host.get();
        // The editor works on the server's own profile store. That is why flushing the server in
        // run() writes out what the editor changed.
        dependencies.profileStore = &m_server->profileStore();
        dependencies.clock = &m_clock;
        dependencies.defaults = m_defaults;
        dependencies.undoStack = &m_undo;
        m_editor = std::make_unique<GamepadCustomizationEditor>(dependencies, m_host->publishedSetups());
        m_host->attach(*m_editor);
        m_editor->editorDidAppear();
        // Writes caused by start-up are flushed before the observer is set, so the recorded states
        // begin with the first operation.
        m_server->flushPendingSaves();

        // From here on each write that lands is followed by a look at the two files, on the writing thread,
        // before anything else is written.
        const QString profilesFile = m_defaults.filePath(QString(Persistence::profilesKey));
        const QString layoutFile = m_defaults.filePath(QString(Persistence::lastLayoutKey));
        m_defaults.setWriteObserver([this, profilesFile, layoutFile](const QString& key) {
            // Only the storage queue writes these two, one write at a time: what is read here is the state.
            if (key != Persistence::profilesKey && key != Persistence::lastLayoutKey)
                return;
            // Reads both files whichever was written. If the setups land first, this state pairs
            // the new setups with the old layout, just what a process killed at that point leaves
            // behind.
            FolderState state{key, fileBytes(profilesFile), fileBytes(layoutFile)};
            const QMutexLocker lock(&m_statesMutex);
            m_states.push_back(std::move(state));
        });
    }

    void cleanupTestCase() {
        // The observer captures `this`, so it goes before anything is torn down. The host then
        // lets go of the editor before the editor is destroyed, and the server goes last because
        // the editor uses its store.
        m_defaults.setWriteObserver({});
        if (m_host)
            m_host->detach();
        m_editor.reset();
        m_server.reset();
    }

    void everyStateOfTheFolderKeepsEachSetupsKeypad() {
        run([&] { m_editor->setups().selectProfile(named(QStringLiteral("B")), false, {}); });
        run([&] { m_editor->setups().selectProfile(named(QStringLiteral("C")), false, {}); });
        run([&] { m_editor->setups().duplicateProfiles({named(QStringLiteral("C")).id}); });
        // A copy keeps the label of its original, so "C Copy" is expected to carry the marker of
        // C, not one made from its own name.
        m_expected.emplace(named(QStringLiteral("C Copy")).id, markerPrefix + u'C');
        run([&] {
            m_editor->setups().moveProfiles({named(QStringLiteral("D")).id}, named(QStringLiteral("A")).id);
        });
        run([&] { m_editor->setups().selectProfile(named(QStringLiteral("D")), false, {}); });
        run([&] { m_editor->setups().addProfileFromTemplate(GamepadControllerTemplate::nes); });
        // try_emplace() leaves known ids as they are, so this adds just the new template setup,
        // with no marker expected, without having to know its name.
        for (const GamepadConfigurationProfile& profile : m_editor->setups().profiles())
            m_expected.try_emplace(profile.id, QString());
        // A is selected first so that the next step deletes the setup in use. The last step then
        // deletes whichever setup was selected in its place.
        run([&] { m_editor->setups().selectProfile(named(QStringLiteral("A")), false, {}); });
        run([&] { m_editor->setups().deleteProfiles({named(QStringLiteral("A")).id}); });
        run([&] { m_editor->setups().deleteProfiles({m_editor->setups().selectedProfile()->id}); });

        std::vector<FolderState> states;
        {
            const QMutexLocker lock(&m_statesMutex);
            states = m_states;
        }
        // With no recorded states the loop below would pass without checking anything.
        QVERIFY(states.size() > 10);
        // The editor's own list at the end, and every state the folder passed through, as stored and as a
        // restart loads it.
        checkSetups(m_editor->setups().profiles().toVector(), QStringLiteral("the editor"));
        QTemporaryDir replay;
        const UserDefaults replayed(replay.path());
        for (std::size_t i = 0; i < states.size(); ++i) {
            const FolderState& state = states[i];
            const QString where = QStringLiteral("state %1 (after writing %2)").arg(i).arg(state.writtenKey);
            writeBytes(replayed.filePath(QString(Persistence::profilesKey)), state.profiles);
            writeBytes(replayed.filePath(QString(Persistence::lastLayoutKey)), state.lastLayout);
            const std::optional<QByteArray> stored = replayed.data(QString(Persistence::profilesKey));
            QVERIFY2(stored, qPrintable(where));
            const Result<GamepadStoredProfileRecord::StoredStateReading> reading =
                GamepadStoredProfileRecord::readStoredState(*stored);
            // checkSetups() looks at the setups it is given and cannot miss one that is absent. A
            // record the reader had to skip must fail here.
            QVERIFY2(reading && reading->skipped.isEmpty(), qPrintable(where));
            checkSetups(reading->state.profiles, where + QStringLiteral(", as stored"));
            if (QTest::currentTestFailed())
                return;

            // A new object for each state, so nothing is carried over from the one before. The
            // check above saw the setups file alone; here the last layout is passed to load() as
            // well, so a layout put into the wrong setup would show.
            Persistence restarted(replayed, m_clock);
            const Persistence::LoadedState loaded =
                restarted.load(restarted.loadStoredGamepadCustomizationIfPresent());
            checkSetups(loaded.profiles, where + QStringLiteral(", as a restart loads it"));
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_MAIN(tst_SetupSwitchCrashConsistency)
#include "tst_SetupSwitchCrashConsistency.moc"
