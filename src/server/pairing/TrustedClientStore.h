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

    // `keychain`, `clock` and `saveQueue` must outlive the store, and the queue must have run its work
    // (or stopped) before the store goes. Without a save queue, saves run on the caller's thread. `log`
    // receives failures (never tokens).
    TrustedClientStore(KeychainItem& keychain, UserDefaults defaults, const Clock& clock, Log log = {},
                       DispatchQueue* saveQueue = nullptr);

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

private:
    // Merges what the keychain holds now into memory; false when it cannot be read.
    bool refreshFromKeychain();
    // Writes the list, reading the keychain first when the last read failed.
    void persist();
    bool save();
    static std::optional<std::map<QString, TrustedClient>> decodeList(const QByteArray& data);
    void log(const QString& event) const;

    KeychainItem& m_keychain;
    UserDefaults m_defaults;
    const Clock& m_clock;
    Log m_log;
    DispatchQueue* m_saveQueue;
    // Guards the two fields below; never held while the keychain is asked.
    mutable QMutex m_mutex;
    std::map<QString, TrustedClient> m_clients;
    bool m_keychainReadable = false;
};

}  // namespace tavelo
