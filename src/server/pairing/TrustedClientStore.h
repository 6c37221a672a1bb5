#pragma once

#include <QMutex>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "platform/DispatchQueue.h"
#include "platform/KeychainItem.h"
#include "platform/UserDefaults.h"
#include "protocol/coding/Clock.h"
#include "server/pairing/TrustedClient.h"

namespace tavelo {

// The phones that paired once and may reconnect with their token. The list lives in one keychain item as
// a JSON array; an older list in the user defaults is moved into the keychain.
//
// A keychain that cannot be reached is not an empty list: after a failed read nothing is written back
// over what may still be stored there. New pairings are then kept in memory, and the next save reads the
// item again first and merges when the store has come back.
//
// The keychain may take long to answer (an unlock prompt), so with a save queue the saves after a pairing
// run there and never hold up the network queue. Thread-safe.
class TrustedClientStore {
public:
    static constexpr QLatin1StringView legacyDefaultsKey{"TaveloMac.trustedClients.v1"};
    // The keychain item the application keeps the list in.
    static constexpr QLatin1StringView keychainService{"com.larkspan.TaveloMac"};
    static constexpr QLatin1StringView keychainAccount{"trustedClients"};
    using Log = std::function<void(const QString& event)>;

    // Whether the keyring keeps the pairings; unknown before the first answer.
    enum class KeyringState { unknown, keepsPairings, losesPairings };
    // What the user is told, once, when a pairing finds the keyring changed: it cannot keep pairings, or
    // it can again.
    static QString keyringLostNotice();
    static QString keyringBackNotice();
    // The keyring's line for the diagnostics: the last notice told, else a word for the state.
    static QString keyringDiagnostics(KeyringState state, const std::optional<QString>& lastNotice);
    // Called after each answer of the keyring that changes what the user sees: the diagnostics line and,
    // when the user is to be told now, the notice. Runs on the thread that asked the keyring.
    using KeyringObserver =
        std::function<void(const QString& diagnostics, const std::optional<QString>& notice)>;

    // `keychain`, `clock` and `saveQueue` must outlive the store, and the queue must have run its work
    // (or stopped) before the store goes. Without a save queue, saves run on the caller's thread. `log`
    // receives failures (never tokens) and notices, each when the keyring's state changes, not at every
    // pairing.
    TrustedClientStore(KeychainItem& keychain, UserDefaults defaults, const Clock& clock, Log log = {},
                       DispatchQueue* saveQueue = nullptr, KeyringObserver keyringObserver = {});

    // Reads the keychain, adds the older user-defaults list (the keychain's record wins for a token in
    // both), saves the merge and removes the older key only once that save succeeded.
    void load();

    std::map<QString, TrustedClient> clients() const;
    // The record of a presented token; every stored token is compared in constant time.
    std::optional<TrustedClient> find(QStringView token) const;
    // Records a pairing with `token` now: the name trimmed ("iPhone" when none is left), `createdAt` kept
    // from an earlier record, `lastSeenAt` now; then saves the list.
    void upsert(const QString& token, const std::optional<QString>& clientName);

    // Whether the last read of the keychain reached it.
    bool keychainReachable() const;
    KeyringState keyringState() const;
    // The keyring's line for the diagnostics as it stands.
    QString keyringDiagnostics() const;

private:
    // Merges what the keychain holds now into memory; the failure when it cannot be read.
    Result<void> refreshFromKeychain();
    // Writes the list, reading the keychain first when the last read failed.
    void persist();
    Result<void> save();
    // Notes whether the keyring keeps pairings, logs a change, and tells the observer. `pairing` is set
    // after a pairing or reconnection, the moment the user is told.
    void noteKeyring(const Result<void>& kept, bool pairing);
    static std::optional<std::map<QString, TrustedClient>> decodeList(const QByteArray& data);
    void log(const QString& event) const;

    KeychainItem& m_keychain;
    UserDefaults m_defaults;
    const Clock& m_clock;
    Log m_log;
    DispatchQueue* m_saveQueue;
    KeyringObserver m_keyringObserver;
    // Guards the fields below; never held while the keychain is asked.
    mutable QMutex m_mutex;
    std::map<QString, TrustedClient> m_clients;
    bool m_keychainReadable = false;
    KeyringState m_keyringState = KeyringState::unknown;
    // The last notice the user was told; none while the keyring has kept every pairing.
    std::optional<QString> m_lastNotice;
};

}  // namespace tavelo
