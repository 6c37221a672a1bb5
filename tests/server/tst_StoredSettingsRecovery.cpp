#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>

#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/MainQueue.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/TaveloMacIPC.h"
#include "server/MacBindingStore.h"
#include "server/MacControllerServer.h"
#include "server/pairing/ServerIdentity.h"
#include "server/pairing/TrustedClientStore.h"
#include "server/sockets/ControllerTransport.h"
#include "support/PermissionsEnforced.h"
#include "support/ServerTestSupport.h"
#include "support/SmallFileSystem.h"

using namespace tavelo;
using Persistence = GamepadConfigurationProfilePersistence;

// Every stored key the helper reads or writes at start-up, corrupted the ways a disk, an editor or a sync
// tool corrupts files. The helper starts in each case, keeps the file aside byte for byte under the
// defaults folder, goes on with the key's default and tells the user once: the terminal, the debug log and
// the settings diagnostics, in the same words.
namespace {

enum class Corruption {
    truncated,     // the wrapper cut in half
    badBase64,     // two characters that are not base64 in a data item
    badContent,    // a whole wrapper around content its store cannot decode
    tooLarge,      // over the size limit (a sparse file: nothing is written to disk)
    noPermission,  // not readable by its owner
    fifo,          // a FIFO: opened for reading it would block start-up
    linkToFifo,    // a link to a FIFO elsewhere
    linkToDevice,  // a link to a device node, which a write must never replace
    folder,        // a folder
    danglingLink,  // a link into no folder: no write can create its target
    wrongType,     // a whole wrapper around a value of another type than the key's store keeps
};

struct StoredKey {
    QString key;
    UserDefaults::Value valid;
    // Content the store cannot decode.
    UserDefaults::Value badContent;
    QString message;  // %1: the kept file
};

std::vector<StoredKey> storedKeys() {
    const QByteArray layout = *json::encodeJson(GamepadCustomization::defaultValue());
    return {
        {QString(Persistence::profilesKey), QByteArray(R"({"profiles":[]})"),
         QByteArray(R"({"profiles":{}})"),
         QStringLiteral(
             "Your setups could not be read. They were kept in %1; the starter setups are loaded.")},
        {QString(Persistence::lastLayoutKey), layout, QByteArray(R"({"accentStyle":"chartreuse"})"),
         QStringLiteral(
             "Your last keypad layout could not be read. It was kept in %1; the active setup keeps "
             "its own layout.")},
        {QString(MacBindingStore::keyBindingsKey), QByteArray("{}"),
         QByteArray(R"({"jump":{"keyCode":"x"}})"),
         QStringLiteral("Your key bindings could not be read. They were kept in %1; the default key bindings "
                        "are used.")},
        {QString(MacBindingStore::legacyKeyBindingsKey), QByteArray("{}"), QByteArray("[1,2]"),
         QStringLiteral("Your key bindings of an older version could not be read. They were kept in %1; the "
                        "default key bindings are used.")},
        {QString(MacBindingStore::profileKeyBindingsKey), QByteArray("{}"), QByteArray(R"({"x":5})"),
         QStringLiteral("Your setups' own key bindings could not be read. They were kept in %1; each setup "
                        "uses the global key bindings.")},
        {QString(MacBindingStore::outputBindingsKey), QByteArray("{}"), QByteArray("[1,2]"),
         QStringLiteral("The controller outputs written for other tools could not be read. They were kept in "
                        "%1; they are written again from your setups.")},
        {QString(MacBindingStore::profileOutputBindingsKey), QByteArray("{}"), QByteArray(R"({"x":5})"),
         QStringLiteral(
             "Your setups' controller outputs could not be read. They were kept in %1; each setup's "
             "outputs follow its key bindings.")},
        {QString(ServerIdentity::defaultsKey), QStringLiteral("8D0C7A3E-0000-4000-8000-000000000001"),
         QStringLiteral(" \n "),
         QStringLiteral("This computer's identity towards phones could not be read. It was kept in %1; a new "
                        "one is used, so paired phones must pair again.")},
        {QString(TrustedClientStore::legacyDefaultsKey), QByteArray("[]"), QByteArray("{}"),
         QStringLiteral(
             "Your list of paired phones of an older version could not be read. It was kept in %1; "
             "phones on it must pair again.")},
        {QString(TaveloMacIPC::runtimeStatusDefaultsKey), QByteArray("{}"), QByteArray("[1,2]"),
         QStringLiteral("The status record for the command-line tool could not be read. It was kept in %1; a "
                        "new one is written.")},
    };
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

struct Entry {
    bool exists = false;
    ino_t inode = 0;
    mode_t mode = 0;
    QByteArray linkTarget;
};

Entry entryAt(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    Entry entry{true, info.st_ino, info.st_mode, {}};
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        entry.linkTarget = QByteArray(target, int(std::max<ssize_t>(length, 0)));
    }
    return entry;
}

// Notices a reader of the FIFO: opening it for writing without blocking succeeds only while someone has it
// open for reading, and then lets that reader go.
class FifoWatch {
public:
    explicit FifoWatch(QString path) : m_path(std::move(path)) {
        if (m_path.isEmpty())
            return;
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int writer = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) {
                    // Once the FIFO is kept aside, a file of the helper's may take its name.
                    struct stat info {};
                    if (::fstat(writer, &info) == 0 && S_ISFIFO(info.st_mode))
                        m_opened = true;
                    ::close(writer);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~FifoWatch() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool opened() const { return m_opened; }

private:
    QString m_path;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_opened = false;
    std::thread m_thread;
};

struct Harness {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    ManualClock clock;
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults")};
    InMemoryNotificationCenter notifications;
    MainQueue mainQueue;
    // The retries of failed writes the last start asked for: their waits, and the latest one to run.
    QMutex retryMutex;
    std::vector<std::chrono::milliseconds> retryDelays;
    std::function<void()> nextRetry;

    QString logPath() const { return folder.path() + QStringLiteral("/events.log"); }
    // Runs the latest retry as its timer would; false when none was asked for since the last run.
    bool runNextRetry() {
        std::function<void()> retry;
        {
            const QMutexLocker lock(&retryMutex);
            retry = std::exchange(nextRetry, {});
        }
        if (retry)
            retry();
        return bool(retry);
    }

    std::unique_ptr<MacControllerServer> start() {
        MacControllerServerEnvironment environment;
        environment.clock = &clock;
        environment.defaults = defaults;
        environment.inputEventPoster = std::make_shared<RecordingEventPoster>();
        environment.virtualGamepadDeviceFactory =
            RecordingHidDevice::factory(std::make_shared<RecordingHidDevice::Journal>());
        environment.notifications = &notifications;
        environment.mainQueue = &mainQueue;
        environment.debugLogPath = logPath();
        environment.localIPv4Addresses = [] { return QStringList(); };
        environment.listenOnLoopbackOnly = true;
        environment.transportFactory = ControllerTransport::linkedFactory();
        environment.storageRetryTimer = [this](std::chrono::milliseconds delay, std::function<void()> retry) {
            const QMutexLocker lock(&retryMutex);
            retryDelays.push_back(delay);
            nextRetry = std::move(retry);
        };
        auto server = std::make_unique<MacControllerServer>(std::move(environment));
        // The remembered phones are read when the server starts listening.
        server->start(std::nullopt, false);
        return server;
    }

    QStringList kept(const QString& key) const {
        const QString name = QFileInfo(defaults.filePath(key)).fileName();
        return QDir(defaults.directory())
            .entryList({name + QStringLiteral(".unreadable-*")},
                       QDir::AllEntries | QDir::System | QDir::Hidden);
    }
};

QString wrapperOf(const UserDefaults::Value& value) {
    QTemporaryDir scratch;
    UserDefaults writer(scratch.path());
    (void)writer.setValue(QStringLiteral("k"), value);
    return QString::fromUtf8(fileBytes(writer.filePath(QStringLiteral("k"))));
}

}  // namespace

Q_DECLARE_METATYPE(Corruption)

class tst_StoredSettingsRecovery : public QObject {
    Q_OBJECT

private slots:
    void everyKeyAndCorruptionIsKeptAsItWas_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Corruption>("corruption");
        QTest::addColumn<QByteArray>("bytes");  // the file's bytes; empty for what is not a file
        QTest::addColumn<QString>("message");
        const std::vector<std::pair<Corruption, const char*>> corruptions{
            {Corruption::truncated, "truncated"},
            {Corruption::badBase64, "bad base64"},
            {Corruption::badContent, "bad content"},
            {Corruption::tooLarge, "too large"},
            {Corruption::noPermission, "no permission"},
            {Corruption::fifo, "FIFO"},
            {Corruption::linkToFifo, "link to a FIFO"},
            {Corruption::linkToDevice, "link to a device"},
            {Corruption::folder, "folder"},
            {Corruption::danglingLink, "link to nothing"},
            {Corruption::wrongType, "another type"},
        };
        for (const StoredKey& stored : storedKeys()) {
            const QByteArray wrapper = wrapperOf(stored.valid).toUtf8();
            for (const auto& [corruption, name] : corruptions) {
                QByteArray bytes;
                switch (corruption) {
                    case Corruption::truncated:
                    case Corruption::noPermission:
                        bytes =
                            corruption == Corruption::truncated ? wrapper.left(wrapper.size() / 2) : wrapper;
                        break;
                    case Corruption::badBase64:
                        if (!std::holds_alternative<QByteArray>(stored.valid))
                            continue;
                        bytes = wrapper;
                        bytes.insert(bytes.indexOf("\"value\":\"") + 10, "!*");
                        break;
                    case Corruption::badContent:
                        bytes = wrapperOf(stored.badContent).toUtf8();
                        break;
                    case Corruption::wrongType:
                        bytes = wrapperOf(std::holds_alternative<QByteArray>(stored.valid)
                                              ? UserDefaults::Value(QStringLiteral("written by hand"))
                                              : UserDefaults::Value(QByteArray("written by hand")))
                                    .toUtf8();
                        break;
                    default:
                        break;
                }
                QTest::addRow("%s, %s", qPrintable(stored.key), name)
                    << stored.key << corruption << bytes << stored.message;
            }
        }
    }
    void everyKeyAndCorruptionIsKeptAsItWas() {
        QFETCH(QString, key);
        QFETCH(Corruption, corruption);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Harness h;
        QVERIFY(QDir().mkpath(h.defaults.directory()));
        const QString path = h.defaults.filePath(key);
        QString fifo;
        QString device;
        switch (corruption) {
            case Corruption::truncated:
            case Corruption::badBase64:
            case Corruption::badContent:
            case Corruption::wrongType:
            case Corruption::noPermission:
                QVERIFY(writeBytes(path, bytes));
                if (corruption == Corruption::noPermission)
                    QVERIFY(QFile::setPermissions(path, {}));
                break;
            case Corruption::tooLarge:
                QVERIFY(writeBytes(path, "{"));
                QVERIFY(QFile::resize(path, 64 * 1024 * 1024 + 1));
                break;
            case Corruption::fifo:
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                fifo = path;
                break;
            case Corruption::linkToFifo:
                fifo = h.elsewhere.filePath(QStringLiteral("fifo"));
                QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
                QVERIFY(QFile::link(fifo, path));
                break;
            case Corruption::linkToDevice:
                // A device node of the test's own where the machine allows one (a write that followed the
                // link would replace it); else the system's null device.
                device = h.elsewhere.filePath(QStringLiteral("zero"));
                if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
                    device = QStringLiteral("/dev/null");
                QVERIFY(QFile::link(device, path));
                break;
            case Corruption::folder:
                QVERIFY(QDir().mkpath(path));
                QVERIFY(writeBytes(path + QStringLiteral("/inside"), "kept too"));
                break;
            case Corruption::danglingLink:
                QVERIFY(QFile::link(h.elsewhere.filePath(QStringLiteral("gone/value")), path));
                break;
        }
        const Entry before = entryAt(path);
        QVERIFY(before.exists);

        std::unique_ptr<MacControllerServer> server;
        bool fifoOpened = false;
        {
            const test::PermissionsEnforced enforced;
            const FifoWatch watch(fifo);
            server = h.start();
            fifoOpened = watch.opened();
        }
        server->flushPendingSaves();
        QVERIFY2(!fifoOpened, "start-up opened the FIFO");

        // Kept once, as it was: the same entry under its new name (a rename keeps every byte).
        const QStringList kept = h.kept(key);
        QCOMPARE(kept.size(), 1);
        const QString keptPath = h.defaults.directory() + u'/' + kept.front();
        QVERIFY(
            QRegularExpression(QStringLiteral("\\.unreadable-\\d{8}T\\d{6}Z$")).match(keptPath).hasMatch());
        const Entry after = entryAt(keptPath);
        QCOMPARE(after.inode, before.inode);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.linkTarget, before.linkTarget);
        if (!bytes.isEmpty()) {
            QVERIFY(QFile::setPermissions(keptPath, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(fileBytes(keptPath), bytes);
        }
        if (!device.isEmpty())
            QVERIFY(QFileInfo(device).exists() && !QFileInfo(device).isFile());

        // Its place holds a value of ours now, or nothing.
        const Entry now = entryAt(path);
        QVERIFY(!now.exists || (S_ISREG(now.mode) && now.inode != before.inode));

        // Told once, in the same words everywhere the user looks.
        const QString text = message.arg(keptPath);
        const std::vector<UnreadableSettingNotice> notices = h.defaults.unreadableNotices();
        QCOMPARE(notices.size(), std::size_t(1));
        QCOMPARE(notices.front().text, text);
        QCOMPARE(notices.front().keptFile, keptPath);
        server->flushDebugLog();
        QCOMPARE(test::debugLogEvents(h.logPath()).filter(QStringLiteral("stored_setting_unreadable")),
                 QStringList{QStringLiteral("stored_setting_unreadable key=%1 kept=%2 message=%3")
                                 .arg(key, keptPath, text)});
        QTRY_COMPARE(server->storedSettingsDiagnostics(), text);
    }

    // Where the unreadable file cannot be moved (its folder is read-only), it stays as it is and nothing is
    // stored over it in this run, not even once the folder can be written again.
    void aValueThatCannotBeKeptAsideIsNeverWrittenOver() {
        Harness h;
        QVERIFY(QDir().mkpath(h.defaults.directory()));
        const QString path = h.defaults.filePath(QString(Persistence::profilesKey));
        const QByteArray truncated = "{\"type\":\"data\",\"value\":\"eyJwcm9m";
        QVERIFY(writeBytes(path, truncated));
        QVERIFY(QFile::setPermissions(h.defaults.directory(), QFile::ReadOwner | QFile::ExeOwner));
        std::unique_ptr<MacControllerServer> server;
        {
            const test::PermissionsEnforced enforced;
            server = h.start();
        }
        QVERIFY(QFile::setPermissions(h.defaults.directory(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(server->gamepadProfiles().size(), Persistence::starterSetupCount());
        const std::vector<UnreadableSettingNotice> notices = h.defaults.unreadableNotices();
        QCOMPARE(notices.size(), std::size_t(1));
        QCOMPARE(notices.front().keptFile, QString());
        QCOMPARE(
            notices.front().text,
            QStringLiteral("Your setups could not be read and could not be kept aside (Permission denied); "
                           "the starter setups are loaded, and nothing is stored over them until the helper "
                           "starts again."));
        QCOMPARE(server->storedSettingsDiagnostics(), notices.front().text);

        // A change after the folder became writable again.
        server->setDefaultGamepadProfile(server->gamepadProfiles().back().id, QStringLiteral("mac"));
        server->flushPendingSaves();
        QCOMPARE(fileBytes(path), truncated);
        QVERIFY(h.kept(QString(Persistence::profilesKey)).isEmpty());
        QVERIFY(server->lastReceivedEvent().contains(QStringLiteral("could not be kept aside")));
    }

    // A dotfiles set-up: the key is a link to a regular file elsewhere. The helper reads through it and
    // writes through it, and the link stays a link.
    void aLinkToARegularFileIsReadAndWrittenThrough() {
        Harness h;
        QVERIFY(QDir().mkpath(h.defaults.directory()));
        GamepadConfigurationProfile setup;
        setup.id = QUuid::createUuid();
        setup.name = QStringLiteral("From my dotfiles");
        setup.customization = GamepadCustomization::makeDefaultKeypad();
        const QString target = h.elsewhere.filePath(QStringLiteral("setups"));
        {
            QTemporaryDir scratch;
            UserDefaults writer(scratch.path());
            QVERIFY(
                writer.setData(QString(Persistence::profilesKey),
                               *Persistence::encodeStoredState({{setup.normalized()}, setup.id, setup.id})));
            QVERIFY(QFile::copy(writer.filePath(QString(Persistence::profilesKey)), target));
        }
        const QString path = h.defaults.filePath(QString(Persistence::profilesKey));
        QVERIFY(QFile::link(target, path));

        auto server = h.start();
        QCOMPARE(server->gamepadProfiles().size(), std::size_t(1));
        QCOMPARE(server->gamepadProfiles().front().name, setup.name);
        GamepadCustomization changed = server->gamepadCustomization();
        changed.accentStyle = GamepadAccentStyle::pink;
        server->updateGamepadCustomization(changed);
        server->flushPendingSaves();

        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QVERIFY(h.kept(QString(Persistence::profilesKey)).isEmpty());
        QVERIFY(h.defaults.unreadableNotices().empty());
        // The target holds the change: the same bytes under the link and at the target.
        QCOMPARE(fileBytes(target), fileBytes(path));
        const Persistence::LoadedState stored = Persistence(h.defaults, h.clock).load(std::nullopt);
        QCOMPARE(stored.activeProfile()->name, setup.name);
        QCOMPARE(stored.activeProfile()->customization.accentStyle, GamepadAccentStyle::pink);
        QCOMPARE(server->storedSettingsDiagnostics(), QStringLiteral("All readable"));
    }

    // A binding change with the disk full at each of its four writes in turn, until the helper has quit: a
    // restart finds the change once the per-setup record landed, and the bindings as they were otherwise;
    // the window says why.
    void aBindingSaveThatFailsAtAnyStepLeavesWhatAStartReads_data() {
        QTest::addColumn<int>("failingStep");
        QTest::addColumn<bool>("changeKept");
        QTest::newRow("per-setup key bindings fail") << 0 << false;
        QTest::newRow("per-setup outputs fail") << 1 << true;
        QTest::newRow("key bindings fail") << 2 << true;
        QTest::newRow("outputs for other tools fail") << 3 << true;
    }
    void aBindingSaveThatFailsAtAnyStepLeavesWhatAStartReads() {
        QFETCH(int, failingStep);
        QFETCH(bool, changeKept);
        Harness h;
        auto server = h.start();
        server->flushPendingSaves();
        const MacKeyBinding before = server->keyBindings().at(GameButton::jump);
        MacKeyBinding changed;
        changed.keyCode = before.keyCode == 30 ? 31 : 30;

        const QStringList bindingKeys{QString(MacBindingStore::profileKeyBindingsKey),
                                      QString(MacBindingStore::profileOutputBindingsKey),
                                      QString(MacBindingStore::keyBindingsKey),
                                      QString(MacBindingStore::outputBindingsKey)};
        const QString failing = bindingKeys[failingStep];
        h.defaults.setWriteFault([&failing](const QString& key) { return key == failing ? ENOSPC : 0; });
        server->setKeyBinding(changed, GameButton::jump);
        server->flushPendingSaves();
        QTRY_VERIFY2(server->lastReceivedEvent().endsWith(QStringLiteral(": No space left on device")),
                     qPrintable(server->lastReceivedEvent()));
        server.reset();
        h.defaults.setWriteFault({});

        h.defaults = UserDefaults(h.defaults.directory());
        const auto restarted = h.start();
        QCOMPARE(restarted->keyBindings().at(GameButton::jump) == changed, changeKept);
        QCOMPARE(restarted->keyBindings().at(GameButton::jump) == before, !changeKept);
    }

    // A rename whose setups write fails stays pending and is told with its reason. Once the disk takes
    // writes again it is stored by whichever comes first: the retry the helper asked for after 2 s, the
    // next change, or quitting; the window says so, and a restart finds it.
    void aRenameThatCannotBeStoredStaysPending_data() {
        QTest::addColumn<QString>("storedBy");
        QTest::newRow("its retry") << QStringLiteral("retry");
        QTest::newRow("the next change") << QStringLiteral("change");
        QTest::newRow("quitting") << QStringLiteral("quit");
    }
    void aRenameThatCannotBeStoredStaysPending() {
        QFETCH(QString, storedBy);
        Harness h;
        auto server = h.start();
        server->flushPendingSaves();
        const QString before = server->activeGamepadProfile()->name;
        const QUuid renamed = server->activeGamepadProfileID();
        const QString setupsKey(Persistence::profilesKey);
        h.defaults.setWriteFault([&setupsKey](const QString& key) { return key == setupsKey ? ENOSPC : 0; });
        std::vector<GamepadConfigurationProfile> setups = server->gamepadProfiles().toVector();
        for (GamepadConfigurationProfile& setup : setups) {
            if (setup.id == server->activeGamepadProfileID())
                setup.name = QStringLiteral("Rally");
        }
        server->applyGamepadProfileState(setups, server->activeGamepadProfileID(),
                                         server->defaultGamepadProfileID());
        server->flushPendingSaves();
        const QString reason =
            QStringLiteral("cannot write setting %1: No space left on device").arg(setupsKey);
        QCOMPARE(server->lastReceivedEvent(), QStringLiteral("Couldn’t save keypad settings: ") + reason);
        QCOMPARE(
            server->unsavedChanges(),
            (std::vector<UnsavedChange>{{QStringLiteral("“%1” renamed to “Rally”").arg(before), reason}}));
        QCOMPARE(h.retryDelays, std::vector<std::chrono::milliseconds>{std::chrono::seconds(2)});
        const auto nameOf = [&renamed](const auto& setups) {
            const auto found = std::find_if(setups.begin(), setups.end(),
                                            [&renamed](const auto& setup) { return setup.id == renamed; });
            return found == setups.end() ? QString() : found->name;
        };
        const auto storedName = [&] {
            return nameOf(Persistence(h.defaults, h.clock).load(std::nullopt).profiles);
        };
        QCOMPARE(storedName(), before);

        h.defaults.setWriteFault({});
        if (storedBy == QLatin1String("retry")) {
            QVERIFY(h.runNextRetry());
        } else if (storedBy == QLatin1String("change")) {
            const QUuid other = server->gamepadProfiles()[1].id;
            server->setDefaultGamepadProfile(other, QStringLiteral("mac"));
        } else {
            server.reset();
        }
        QTRY_COMPARE(storedName(), QStringLiteral("Rally"));
        if (server) {
            QVERIFY(server->unsavedChanges().empty());
            QTRY_COMPARE(server->lastReceivedEvent(), QStringLiteral("Saved keypad settings"));
            server.reset();
        }
        const auto restarted = h.start();
        QCOMPARE(nameOf(restarted->gamepadProfiles()), QStringLiteral("Rally"));
    }

    // The measurement on a real full disk: a small file system with 40 KB left, each step a start of its
    // own. A rename fails to store and is reported; once space is back, the retry the helper asked for two
    // seconds on stores it without another change, and the next start finds it.
    void aRenameOnAFullDiskIsStoredOnceSpaceIsBack() {
        const QString script = QStringLiteral(R"sh(export XDG_CONFIG_HOME="$1"
"$2" seed
dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true
truncate -s -40k "$1/filler"
"$2" rename Rally "$1/filler"
"$2" read
)sh");
        QString skipReason;
        const std::optional<QStringList> lines =
            test::runOnSmallFileSystem(script, {QStringLiteral(TAVELO_SETTINGS_PROBE)}, &skipReason);
        if (!lines)
            QSKIP(qPrintable(skipReason));
        const QString full = QStringLiteral("cannot write setting %1: No space left on device")
                                 .arg(QString(Persistence::profilesKey));
        QCOMPARE(*lines, (QStringList{
                             QStringLiteral("mounted"),
                             QStringLiteral("seed: none"),
                             QStringLiteral("rename: Couldn’t save keypad settings: ") + full,
                             QStringLiteral("unsaved: “Current Setup” renamed to “Rally” (") + full + u')',
                             QStringLiteral("retry after: 2000 ms"),
                             QStringLiteral("after retry: Rally, unsaved: none"),
                             QStringLiteral("event: Saved keypad settings"),
                             QStringLiteral("read: Rally"),
                         }));
    }

    // The last layout through a link: a switch, which removes it once the setups are stored, leaves the
    // link, and the next layout the helper stores lands at the link's target again.
    void aLinkedLastLayoutStaysALinkThroughASwitch() {
        Harness h;
        auto server = h.start();
        server->flushPendingSaves();
        const QString path = h.defaults.filePath(QString(Persistence::lastLayoutKey));
        QVERIFY(!QFileInfo::exists(path) || QFile::remove(path));
        const QString target = h.elsewhere.filePath(QStringLiteral("layout"));
        // A link to the file still to come, as a dotfiles set-up makes it.
        QVERIFY(QFile::link(target, path));
        GamepadCustomization changed = server->gamepadCustomization();
        changed.accentStyle = GamepadAccentStyle::pink;
        server->updateGamepadCustomization(changed);
        server->flushPendingSaves();
        QVERIFY(QFileInfo(target).isFile());

        server->selectGamepadProfile(server->gamepadProfiles()[1].id, QStringLiteral("mac"));
        server->flushPendingSaves();
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        changed = server->gamepadCustomization();
        changed.accentStyle = GamepadAccentStyle::amber;
        server->updateGamepadCustomization(changed);
        server->flushPendingSaves();
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(Persistence(h.defaults, h.clock).loadStoredGamepadCustomizationIfPresent()->accentStyle,
                 GamepadAccentStyle::amber);
        QVERIFY(QFileInfo(target).isFile());
        QVERIFY(h.defaults.unreadableNotices().empty());
        QCOMPARE(server->storedSettingsDiagnostics(), QStringLiteral("All readable"));
    }
};

QTEST_GUILESS_MAIN(tst_StoredSettingsRecovery)
#include "tst_StoredSettingsRecovery.moc"
