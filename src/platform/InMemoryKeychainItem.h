#pragma once

#include <QMutex>
#include <optional>

#include "platform/KeychainItem.h"

namespace tavelo {

// A keychain item held in memory, for tests. It can be made unreachable (reads `unavailable`, writes and
// removals fail) or made to refuse writes only, as a keyring that cannot store new items does.
class InMemoryKeychainItem final : public KeychainItem {
public:
    explicit InMemoryKeychainItem(std::optional<QByteArray> stored = std::nullopt);

    KeychainReadResult read() override;
    Result<void> write(const QByteArray& data) override;
    Result<void> remove() override;

    void setUnavailable(bool unavailable);
    void setWritesFail(bool fail);
    // What the item holds now, bypassing the failure settings.
    std::optional<QByteArray> stored() const;
    int writeCount() const;
    // Reads asked of the item so far, answered or not.
    int readCount() const;

private:
    mutable QMutex m_mutex;
    std::optional<QByteArray> m_stored;
    bool m_unavailable = false;
    bool m_writesFail = false;
    int m_writeCount = 0;
    int m_readCount = 0;
};

}  // namespace tavelo
