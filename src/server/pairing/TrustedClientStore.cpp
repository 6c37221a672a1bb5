/*
 * Keeps the paired phones in a map by token, guarded by a mutex, and copies it to one keychain
 * item. load fills the map from the keychain and then from the older defaults list; upsert changes
 * the map at once and leaves the writing to persist, on the save queue if there is one. Both paths
 * end in noteKeyring, which turns the result into a state, log lines and a call to the observer.
 * Saving waits until a read has reached the keychain, so an unreachable list is not overwritten.
 */
#include "server/pairing/TrustedClientStore.h"

#include <vector>

#include "protocol/coding/PeerText.h"
#include "protocol/coding/TextRules.h"
#include "server/pairing/PairingSecrets.h"

namespace tavelo {

namespace {
// A stored list is ours, but a damaged or planted item must not make start-up allocate without bound.
constexpr qsizetype kMaxStoredListBytes = 4 * 1024 * 1024;
}  // namespace

TrustedClientStore::TrustedClientStore(KeychainItem& keychain, UserDefaults defaults, const Clock& clock,
                                       Log log, DispatchQueue* saveQueue, KeyringObserver keyringObserver)
    : m_keychain(keychain)
    , m_defaults(std::move(defaults))
    , m_clock(clock)
    , m_log(std::move(log))
    , m_saveQueue(saveQueue)
    , m_keyringObserver(std::move(keyringObserver)) {
    m_defaults.describe(QString(legacyDefaultsKey),
                        {QStringLiteral("Your list of paired phones of an older version"), false,
                         QStringLiteral("phones on it must pair again")});
}

QString TrustedClientStore::keyringLostNotice() {
    return QStringLiteral("No unlocked keyring: this phone will have to pair again after the helper stops");
}

QString TrustedClientStore::keyringBackNotice() {
    return QStringLiteral("Keyring unlocked: paired phones are remembered again");
}

QString TrustedClientStore::keyringDiagnostics(KeyringState state, const std::optional<QString>& lastNotice) {
    // A notice outranks the state: once the keyring is back, the line keeps showing that notice
    // instead of "Unlocked".
    if (lastNotice)
        return *lastNotice;
    switch (state) {
        case KeyringState::unknown:
            return QStringLiteral("—");
        case KeyringState::keepsPairings:
            return QStringLiteral("Unlocked");
        case KeyringState::losesPairings:
            return QStringLiteral("No unlocked keyring");
    }
    return {};
}

std::map<QString, TrustedClient> TrustedClientStore::clients() const {
    // The copy is made under the lock, so a caller can walk it while other threads record
    // pairings.
    QMutexLocker lock(&m_mutex);
    return m_clients;
}

bool TrustedClientStore::keychainReachable() const {
    QMutexLocker lock(&m_mutex);
    return m_keychainReadable;
}

TrustedClientStore::KeyringState TrustedClientStore::keyringState() const {
    QMutexLocker lock(&m_mutex);
    return m_keyringState;
}

QString TrustedClientStore::keyringDiagnostics() const {
    // The static overload takes no lock, so it can be called with the mutex held; calling this one
    // from noteKeyring's locked part would deadlock.
    QMutexLocker lock(&m_mutex);
    return keyringDiagnostics(m_keyringState, m_lastNotice);
}

std::optional<std::map<QString, TrustedClient>> TrustedClientStore::decodeList(const QByteArray& data) {
    // Checked before parsing, because parsing is what allocates.
    if (data.size() > kMaxStoredListBytes)
        return std::nullopt;
    Result<std::vector<TrustedClient>> decoded = json::decodeJson<std::vector<TrustedClient>>(data);
    if (!decoded)
        return std::nullopt;
    std::map<QString, TrustedClient> clients;
    // A token listed twice keeps its first record, so reading such a list never fails.
    for (TrustedClient& client : *decoded)
        clients.try_emplace(client.token, std::move(client));
    return clients;
}

Result<void> TrustedClientStore::refreshFromKeychain() {
    // Read before taking the lock: the answer may take long, and find must not wait for it.
    const KeychainReadResult read = m_keychain.read();
    QMutexLocker lock(&m_mutex);
    switch (read.status) {
        case KeychainReadResult::Status::unavailable:
            m_keychainReadable = false;
            return fail(QStringLiteral("trusted_clients_unavailable error=") + read.error);
        case KeychainReadResult::Status::notFound:
            // A missing item is an answer too: the keychain counts as readable, and a later save
            // may write the list.
            break;
        case KeychainReadResult::Status::found:
            if (auto stored = decodeList(read.data)) {
                // Memory holds pairings made since; the stored record only fills tokens we do not know.
                for (auto& [token, client] : *stored)
                    m_clients.try_emplace(token, std::move(client));
            }
            break;
    }
    m_keychainReadable = true;
    return {};
}

void TrustedClientStore::load() {
    {
        QMutexLocker lock(&m_mutex);
        m_clients.clear();
    }
    Result<void> kept = refreshFromKeychain();

    using Clients = std::map<QString, TrustedClient>;
    std::optional<Clients> legacy = m_defaults.decodedData<Clients>(
        QString(legacyDefaultsKey),
        std::function<Result<Clients>(const QByteArray&)>([](const QByteArray& data) {
            std::optional<Clients> list = decodeList(data);
            return list ? Result<Clients>(std::move(*list))
                        : Result<Clients>(fail(QStringLiteral("not a list of paired phones")));
        }));
    if (legacy) {
        {
            QMutexLocker lock(&m_mutex);
            for (auto& [token, client] : *legacy)
                m_clients.try_emplace(token, std::move(client));
        }
        // The older key is the only copy until the keychain holds the merge.
        if (kept)
            kept = save();
        // After a failed read or save the older key stays, and the next load merges it again;
        // try_emplace makes that repeat harmless.
        if (kept) {
            if (Result<void> removed = m_defaults.remove(legacyDefaultsKey); !removed)
                log(QStringLiteral("trusted_clients_migration_cleanup_failed error=") + removed.error());
        }
    }
    // Start-up updates the state and the diagnostics line but raises no notice.
    noteKeyring(kept, false);
}

std::optional<TrustedClient> TrustedClientStore::find(QStringView token) const {
    QMutexLocker lock(&m_mutex);
    std::optional<TrustedClient> match;
    // Walks the whole map without stopping at a match; a lookup by key would use ordinary string
    // ordering, whose time depends on the characters.
    for (const auto& [stored, client] : m_clients) {
        if (PairingSecrets::constantTimeEquals(stored, token))
            match = client;
    }
    return match;
}

void TrustedClientStore::upsert(const QString& token, const std::optional<QString>& clientName) {
    const qint64 now = m_clock.millisecondsSince1970();
    QString name =
        clientName ? PeerText::sanitizedName(text::trimmedBlanksAndLineBreaks(*clientName)) : QString();
    // Trimmed again in case sanitizing left blanks at the ends, so that a name without content
    // gets the default below.
    name = text::trimmedBlanksAndLineBreaks(name);
    if (name.isEmpty())
        name = QStringLiteral("iPhone");

    TrustedClient record{token, name, now, now};
    {
        QMutexLocker lock(&m_mutex);
        // Lookup and replacement share one lock, so no other pairing slips between them. A token
        // first paired at 1000 and again at 5000 ends with createdAt 1000 and lastSeenAt 5000.
        if (auto existing = m_clients.find(token); existing != m_clients.end()) {
            record.createdAt = existing->second.createdAt;
        }
        m_clients[token] = record;
    }
    // Without a queue, or when async returns false, the save runs on this thread, so the pairing
    // is not left unsaved.
    if (!m_saveQueue || !m_saveQueue->async([this] { persist(); }))
        persist();
}

void TrustedClientStore::persist() {
    // After a failed read the keychain is read again first; if that fails too, save is skipped and
    // the failure goes to noteKeyring.
    Result<void> kept = keychainReachable() ? Result<void>() : refreshFromKeychain();
    if (kept)
        kept = save();
    noteKeyring(kept, true);
}

void TrustedClientStore::noteKeyring(const Result<void>& kept, bool pairing) {
    const KeyringState state = kept ? KeyringState::keepsPairings : KeyringState::losesPairings;
    QMutexLocker lock(&m_mutex);
    const KeyringState before = m_keyringState;
    // Taken before the state and the notice change, for the comparison that decides whether the
    // observer is called.
    const QString diagnosticsBefore = keyringDiagnostics(before, m_lastNotice);
    m_keyringState = state;
    // The user hears of the keyring when a phone pairs or reconnects and only when its answer differs from
    // the last one they heard: nothing while it keeps pairings as it always did.
    std::optional<QString> notice;
    if (pairing) {
        // Pairings that find the keyring lost, lost, kept, kept give the lost notice, nothing, the
        // back notice, nothing.
        if (state == KeyringState::losesPairings && m_lastNotice != keyringLostNotice())
            notice = keyringLostNotice();
        else if (state == KeyringState::keepsPairings && m_lastNotice == keyringLostNotice())
            notice = keyringBackNotice();
        if (notice)
            m_lastNotice = notice;
    }
    const QString diagnostics = keyringDiagnostics(state, m_lastNotice);
    // Released before the log and the observer run: either may call back into the store, and this
    // mutex is not recursive.
    lock.unlock();

    // Only the change into the losing state is logged, so repeated failures do not fill the log.
    if (!kept && before != KeyringState::losesPairings)
        log(kept.error());
    if (notice)
        log(QStringLiteral("keyring_notice message=") + *notice);
    if (m_keyringObserver && (notice || diagnostics != diagnosticsBefore))
        m_keyringObserver(diagnostics, notice);
}

Result<void> TrustedClientStore::save() {
    std::vector<TrustedClient> list;
    {
        // Only the copying is locked; encoding and the possibly slow write work on the copy.
        QMutexLocker lock(&m_mutex);
        list.reserve(m_clients.size());
        for (const auto& [token, client] : m_clients)
            list.push_back(client);
    }
    Result<QByteArray> encoded = json::encodeJson(list);
    if (!encoded)
        return fail(QStringLiteral("trusted_clients_save_failed error=") + encoded.error());
    if (Result<void> written = m_keychain.write(*encoded); !written)
        return fail(QStringLiteral("trusted_clients_save_failed error=") + written.error());
    return {};
}

void TrustedClientStore::log(const QString& event) const {
    if (m_log)
        m_log(event);
}

}  // namespace tavelo
