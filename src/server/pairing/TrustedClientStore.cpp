#include "server/pairing/TrustedClientStore.h"

#include <vector>

#include "protocol/coding/TextRules.h"
#include "server/pairing/PairingSecrets.h"
#include "server/transport/PeerText.h"

namespace tavelo {

namespace {
// A stored list is ours, but a damaged or planted item must not make start-up allocate without bound.
constexpr qsizetype kMaxStoredListBytes = 4 * 1024 * 1024;
}  // namespace

TrustedClientStore::TrustedClientStore(KeychainItem& keychain, UserDefaults defaults, const Clock& clock,
                                       Log log, DispatchQueue* saveQueue)
    : m_keychain(keychain)
    , m_defaults(std::move(defaults))
    , m_clock(clock)
    , m_log(std::move(log))
    , m_saveQueue(saveQueue) {}

std::map<QString, TrustedClient> TrustedClientStore::clients() const {
    QMutexLocker lock(&m_mutex);
    return m_clients;
}

bool TrustedClientStore::keychainReachable() const {
    QMutexLocker lock(&m_mutex);
    return m_keychainReadable;
}

std::optional<std::map<QString, TrustedClient>> TrustedClientStore::decodeList(const QByteArray& data) {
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

bool TrustedClientStore::refreshFromKeychain() {
    const KeychainReadResult read = m_keychain.read();
    QMutexLocker lock(&m_mutex);
    switch (read.status) {
        case KeychainReadResult::Status::unavailable:
            m_keychainReadable = false;
            lock.unlock();
            log(QStringLiteral("trusted_clients_unavailable error=") + read.error);
            return false;
        case KeychainReadResult::Status::notFound:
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
    return true;
}

void TrustedClientStore::load() {
    {
        QMutexLocker lock(&m_mutex);
        m_clients.clear();
    }
    const bool reachable = refreshFromKeychain();

    const std::optional<QByteArray> legacy = m_defaults.data(legacyDefaultsKey);
    if (!legacy)
        return;
    if (auto older = decodeList(*legacy)) {
        QMutexLocker lock(&m_mutex);
        for (auto& [token, client] : *older)
            m_clients.try_emplace(token, std::move(client));
    }
    // The older key is the only copy until the keychain holds the merge.
    if (reachable && save()) {
        if (Result<void> removed = m_defaults.remove(legacyDefaultsKey); !removed) {
            log(QStringLiteral("trusted_clients_migration_cleanup_failed error=") + removed.error());
        }
    }
}

std::optional<TrustedClient> TrustedClientStore::find(QStringView token) const {
    QMutexLocker lock(&m_mutex);
    std::optional<TrustedClient> match;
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
    name = text::trimmedBlanksAndLineBreaks(name);
    if (name.isEmpty())
        name = QStringLiteral("iPhone");

    TrustedClient record{token, name, now, now};
    {
        QMutexLocker lock(&m_mutex);
        if (auto existing = m_clients.find(token); existing != m_clients.end()) {
            record.createdAt = existing->second.createdAt;
        }
        m_clients[token] = record;
    }
    if (!m_saveQueue || !m_saveQueue->async([this] { persist(); }))
        persist();
}

void TrustedClientStore::persist() {
    if (!keychainReachable() && !refreshFromKeychain())
        return;
    save();
}

bool TrustedClientStore::save() {
    std::vector<TrustedClient> list;
    {
        QMutexLocker lock(&m_mutex);
        list.reserve(m_clients.size());
        for (const auto& [token, client] : m_clients)
            list.push_back(client);
    }
    Result<QByteArray> encoded = json::encodeJson(list);
    if (!encoded)
        return false;
    if (Result<void> written = m_keychain.write(*encoded); !written) {
        log(QStringLiteral("trusted_clients_save_failed error=") + written.error());
        return false;
    }
    return true;
}

void TrustedClientStore::log(const QString& event) const {
    if (m_log)
        m_log(event);
}

}  // namespace tavelo
