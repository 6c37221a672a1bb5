/*
 * Takes a TrustedClientStore through loading, pairing and the loss of its keychain, comparing the
 * list in memory with what the keychain and the older defaults hold. A test first prepares the
 * storage, then calls load() and only then upsert(), as a server start followed by a phone pairing
 * would. An in-memory keychain with switches for failing reads and writes stands in for the
 * keyring, except in the last test, which needs a Secret Service on the session bus. Callbacks
 * passed to the store collect its log lines and user notices.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <atomic>

#include "platform/InMemoryKeychainItem.h"
#include "platform/SerialQueue.h"
#include "platform/desktop/SecretServiceKeychainItem.h"
#include "server/pairing/TrustedClientStore.h"

using namespace tavelo;

namespace {

QByteArray listJson(const std::vector<TrustedClient>& clients) {
    return json::encodeJson(clients).value();
}

// Keyed by token, so the sizes compared in the tests count distinct tokens; if a token came twice,
// emplace would keep the first entry.
std::map<QString, TrustedClient> decodeStored(const QByteArray& data) {
    std::map<QString, TrustedClient> clients;
    const std::vector<TrustedClient> list = json::decodeJson<std::vector<TrustedClient>>(data).value();
    for (const TrustedClient& client : list) {
        clients.emplace(client.token, client);
    }
    return clients;
}

// The first two share a token but differ in name and times, so a merge shows which side won; the
// third exists only in the older list.
const TrustedClient kInKeychain{QStringLiteral("token-a"), QStringLiteral("Keychain name"), 100, 200};
const TrustedClient kSameTokenInDefaults{QStringLiteral("token-a"), QStringLiteral("Defaults name"), 1, 2};
const TrustedClient kOnlyInDefaults{QStringLiteral("token-b"), QStringLiteral("Old phone"), 10, 20};

}  // namespace

class tst_TrustedClientStore : public QObject {
    Q_OBJECT

private slots:
    // The older list moves into the keychain; its key goes only once the keychain holds the merge.
    void migratesTheOlderDefaultsList_data() {
        QTest::addColumn<bool>("writesFail");
        QTest::newRow("keychain saves") << false;
        QTest::newRow("keychain refuses the save") << true;
    }
    void migratesTheOlderDefaultsList() {
        QFETCH(bool, writesFail);
        QTemporaryDir folder;
        UserDefaults defaults(folder.path());
        QVERIFY(defaults
                    .setData(TrustedClientStore::legacyDefaultsKey,
                             listJson({kSameTokenInDefaults, kOnlyInDefaults}))
                    .ok());
        InMemoryKeychainItem keychain(listJson({kInKeychain}));
        // Set after the keychain got its first list, so that list stays readable and only the
        // store's own save fails.
        keychain.setWritesFail(writesFail);
        ManualClock clock;

        TrustedClientStore store(keychain, defaults, clock);
        store.load();
        // The merge counts in memory even when it could not be saved: token-a from both sides and
        // token-b from the defaults make two clients.
        QCOMPARE(store.clients().size(), std::size_t(2));
        // For a token held on both sides the keychain's entry wins over the older one.
        QCOMPARE(store.find(u"token-a")->clientName, QStringLiteral("Keychain name"));
        QCOMPARE(store.find(u"token-b")->clientName, QStringLiteral("Old phone"));

        QCOMPARE(defaults.contains(TrustedClientStore::legacyDefaultsKey), writesFail);
        const auto stored = decodeStored(keychain.stored().value());
        // After a refused save the keychain still holds its single old entry, and the key kept in
        // the defaults is then the only stored copy of token-b.
        QCOMPARE(stored.size(), writesFail ? std::size_t(1) : std::size_t(2));
    }

    // A keychain that cannot be read is not an empty list: nothing may be written over it.
    void unreachableKeychainIsNeverOverwritten() {
        QTemporaryDir folder;
        UserDefaults defaults(folder.path());
        QVERIFY(defaults.setData(TrustedClientStore::legacyDefaultsKey, listJson({kOnlyInDefaults})).ok());
        InMemoryKeychainItem keychain(listJson({kInKeychain}));
        keychain.setUnavailable(true);
        ManualClock clock;
        QStringList log;
        TrustedClientStore store(keychain, defaults, clock, [&](const QString& event) { log.append(event); });
        store.load();
        QVERIFY(!store.keychainReachable());
        QVERIFY(store.find(u"token-b"));                                    // the older list still counts
        QVERIFY(defaults.contains(TrustedClientStore::legacyDefaultsKey));  // and stays where it is

        store.upsert(QStringLiteral("token-new"), QStringLiteral("New phone"));
        QCOMPARE(keychain.writeCount(), 0);
        // Compared byte for byte, so even rewriting the same clients in another form would show.
        QCOMPARE(keychain.stored(), listJson({kInKeychain}));
        QVERIFY(store.find(u"token-new"));  // remembered for this run
        QVERIFY(!log.isEmpty());
        // Log lines must not carry tokens; every token in this test starts with this prefix, so
        // one search covers them all.
        QVERIFY(!log.join(QLatin1Char(' ')).contains(QLatin1String("token-")));

        // Once the keychain answers again, the next pairing merges with what it holds instead of replacing
        // it.
        keychain.setUnavailable(false);
        // This save has to bring along token-new, which so far lived only in memory, and token-a,
        // which the store could not read at load.
        store.upsert(QStringLiteral("token-later"), QStringLiteral("Later phone"));
        const auto stored = decodeStored(keychain.stored().value());
        QVERIFY(stored.contains(QStringLiteral("token-a")));
        QVERIFY(stored.contains(QStringLiteral("token-new")));
        QVERIFY(stored.contains(QStringLiteral("token-later")));
    }

    // Without a keyring every pairing and reconnection fails to store. The user is told once, when a phone
    // pairs, and again only when that changes; the log says it as often, and the diagnostics line follows.
    void theKeyringIsToldOfOnlyWhenItChanges() {
        QTemporaryDir folder;
        InMemoryKeychainItem keychain;
        keychain.setUnavailable(true);
        ManualClock clock;
        QStringList log;
        QStringList notices;
        QString diagnostics;
        // The null argument is the save queue. Without one the save is done when upsert returns,
        // which the checks right after each call rely on.
        TrustedClientStore store(
            keychain, UserDefaults(folder.path()), clock, [&](const QString& event) { log.append(event); },
            nullptr,
            [&](const QString& line, const std::optional<QString>& notice) {
                diagnostics = line;
                if (notice)
                    notices.append(*notice);
            });
        QCOMPARE(store.keyringDiagnostics(), QStringLiteral("—"));
        store.load();
        // The failed read in load() is enough to settle the state; no write has been tried yet.
        QCOMPARE(store.keyringState(), TrustedClientStore::KeyringState::losesPairings);
        QCOMPARE(diagnostics, QStringLiteral("No unlocked keyring"));
        QVERIFY(notices.isEmpty());  // no phone yet

        // The same token each time, so the calls after the first act as reconnections of one
        // phone.
        const auto pairAgain = [&](int times) {
            for (int i = 0; i < times; ++i)
                store.upsert(QStringLiteral("token"), QStringLiteral("Phone"));
        };
        pairAgain(5);
        QCOMPARE(notices, QStringList{TrustedClientStore::keyringLostNotice()});
        QCOMPARE(
            TrustedClientStore::keyringLostNotice(),
            QStringLiteral("No unlocked keyring: this phone will have to pair again after the helper stops"));
        QCOMPARE(diagnostics, TrustedClientStore::keyringLostNotice());
        // load() and five upserts all met the unavailable keychain, yet the event is logged once.
        QCOMPARE(log.filter(QStringLiteral("trusted_clients_unavailable")).size(), 1);
        QCOMPARE(log.filter(QStringLiteral("keyring_notice message=No unlocked keyring")).size(), 1);

        keychain.setUnavailable(false);
        pairAgain(3);
        // The first of the three upserts brings the second notice; the other two find the state
        // unchanged and add nothing.
        QCOMPARE(notices, (QStringList{TrustedClientStore::keyringLostNotice(),
                                       TrustedClientStore::keyringBackNotice()}));
        QCOMPARE(diagnostics, QStringLiteral("Keyring unlocked: paired phones are remembered again"));
        QCOMPARE(store.keyringState(), TrustedClientStore::KeyringState::keepsPairings);

        // Lost again: said again. Writes that fail count as much as reads.
        keychain.setWritesFail(true);
        pairAgain(2);
        QCOMPARE(notices.size(), 3);
        QCOMPARE(notices.last(), TrustedClientStore::keyringLostNotice());
        QCOMPARE(log.filter(QStringLiteral("trusted_clients_save_failed")).size(), 1);
    }

    void aWorkingKeyringSaysNothing() {
        QTemporaryDir folder;
        InMemoryKeychainItem keychain;
        ManualClock clock;
        QStringList log;
        int notices = 0;
        TrustedClientStore store(
            keychain, UserDefaults(folder.path()), clock, [&](const QString& event) { log.append(event); },
            nullptr,
            [&](const QString&, const std::optional<QString>& notice) { notices += notice ? 1 : 0; });
        store.load();
        for (int i = 0; i < 3; ++i)
            store.upsert(QStringLiteral("token"), QStringLiteral("Phone"));
        QCOMPARE(notices, 0);
        QVERIFY(log.isEmpty());
        QCOMPARE(store.keyringDiagnostics(), QStringLiteral("Unlocked"));
    }

    void upsertKeepsCreationAndCleansTheName_data() {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed") << std::optional<QString>(QStringLiteral("  Ada's iPhone \n"))
                                 << QStringLiteral("Ada's iPhone");
        QTest::newRow("blanks only") << std::optional<QString>(QStringLiteral("   "))
                                     << QStringLiteral("iPhone");
        // A missing name does not keep the earlier "First"; it falls back to the same default as a
        // blank one.
        QTest::newRow("none") << std::optional<QString>() << QStringLiteral("iPhone");
        // Control characters inside the name are removed without a space in their place, so the
        // two parts join up.
        QTest::newRow("control characters")
            << std::optional<QString>(QStringLiteral("Ada\r\nX")) << QStringLiteral("AdaX");
    }
    void upsertKeepsCreationAndCleansTheName() {
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, stored);
        QTemporaryDir folder;
        InMemoryKeychainItem keychain;
        ManualClock clock(1'000);
        TrustedClientStore store(keychain, UserDefaults(folder.path()), clock);
        store.load();
        store.upsert(QStringLiteral("t"), QStringLiteral("First"));
        clock.advance(std::chrono::seconds(3));
        store.upsert(QStringLiteral("t"), name);
        // The clock starts at 1,000 ms and moves on 3 s: the creation time stays 1,000 while the
        // last time becomes 4,000.
        QCOMPARE(store.find(u"t"), (TrustedClient{QStringLiteral("t"), stored, 1'000, 4'000}));
        QCOMPARE(decodeStored(keychain.stored().value()).at(QStringLiteral("t")).clientName, stored);
    }

    // A keyring that asks the user to unlock it must not hold up input on the network queue.
    void savesRunOnTheSaveQueue() {
        // Passes every call on to an in-memory item and notes which thread wrote, which is all
        // this test needs to know.
        class ThreadRecordingKeychain : public KeychainItem {
        public:
            KeychainReadResult read() override { return item.read(); }
            Result<void> write(const QByteArray& data) override {
                writer = QThread::currentThread();
                return item.write(data);
            }
            Result<void> remove() override { return item.remove(); }
            InMemoryKeychainItem item;
            // Set on the queue's thread and read on the test's, hence atomic.
            std::atomic<QThread*> writer{nullptr};
        };
        QTemporaryDir folder;
        ThreadRecordingKeychain keychain;
        ManualClock clock;
        SerialQueue saveQueue(QStringLiteral("Tavelo.TrustedClients"));
        TrustedClientStore store(keychain, UserDefaults(folder.path()), clock, {}, &saveQueue);
        store.load();
        store.upsert(QStringLiteral("token"), QStringLiteral("Phone"));
        QVERIFY(store.find(u"token"));  // known at once, saved behind
        // The write may still be waiting in the queue, so the queue is shut down before the checks
        // below look at its result.
        saveQueue.shutdown();
        QVERIFY(keychain.writer.load() != nullptr);
        QVERIFY(keychain.writer.load() != QThread::currentThread());
        QVERIFY(decodeStored(keychain.item.stored().value()).contains(QStringLiteral("token")));
    }

    void unreadableStoredListsCountAsEmpty() {
        QTemporaryDir folder;
        InMemoryKeychainItem keychain(QByteArray("not json"));
        ManualClock clock;
        TrustedClientStore store(keychain, UserDefaults(folder.path()), clock);
        store.load();
        QVERIFY(store.clients().empty());
        // A keychain that answers with undecodable data still counts as reachable, unlike one that
        // cannot be read.
        QVERIFY(store.keychainReachable());
    }

    // The list survives in the real Secret Service from one start to the next.
    void roundTripThroughTheKeyring() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The connection is tested first because interface() is of use only on a live bus.
        if (!bus.isConnected() ||
            !bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
            QSKIP("no Secret Service on the session bus (make test starts an unlocked gnome-keyring)");
        // A fresh service name for each run keeps its entry apart from other runs and from entries
        // already in the keyring.
        const QString service = QStringLiteral("com.larkspan.TaveloMac.test.") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces);
        QTemporaryDir folder;
        UserDefaults defaults(folder.path());
        QVERIFY(defaults.setData(TrustedClientStore::legacyDefaultsKey, listJson({kOnlyInDefaults})).ok());
        ManualClock clock;
        {
            // The inner scope destroys this store and its keychain item, like a server stopping;
            // the second store below can learn of the clients only from storage.
            SecretServiceKeychainItem keychain(service, QStringLiteral("trustedClients"));
            TrustedClientStore store(keychain, defaults, clock);
            store.load();
            QVERIFY(store.keychainReachable());
            store.upsert(QStringLiteral("token-c"), QStringLiteral("Phone C"));
        }
        QVERIFY(!defaults.contains(TrustedClientStore::legacyDefaultsKey));
        SecretServiceKeychainItem keychain(service, QStringLiteral("trustedClients"));
        TrustedClientStore reloaded(keychain, defaults, clock);
        reloaded.load();
        // The older key is gone by now, so token-b can only have come from the keyring.
        QVERIFY(reloaded.find(u"token-b"));
        QCOMPARE(reloaded.find(u"token-c")->clientName, QStringLiteral("Phone C"));
        // The keyring outlives the test process, so the entry is removed by hand.
        QVERIFY(keychain.remove().ok());
    }
};

QTEST_GUILESS_MAIN(tst_TrustedClientStore)
#include "tst_TrustedClientStore.moc"
