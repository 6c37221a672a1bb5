/*
 * Holds an optional byte array and two failure switches, all guarded by m_mutex, so a test can
 * change or inspect them while another thread uses the item. The switches are consulted before the
 * contents, which a refused operation leaves unchanged.
 */
#include "platform/InMemoryKeychainItem.h"

namespace tavelo {

InMemoryKeychainItem::InMemoryKeychainItem(std::optional<QByteArray> stored) : m_stored(std::move(stored)) {}

KeychainReadResult InMemoryKeychainItem::read() {
    QMutexLocker lock(&m_mutex);
    // Counted before the checks, so reads that fail are included.
    ++m_readCount;
    if (m_unavailable)
        return KeychainReadResult::unavailable(QStringLiteral("the keychain is unavailable"));
    // Only a missing value is notFound; a stored empty array is still found.
    if (!m_stored)
        return KeychainReadResult::notFound();
    return KeychainReadResult::found(*m_stored);
}

Result<void> InMemoryKeychainItem::write(const QByteArray& data) {
    QMutexLocker lock(&m_mutex);
    if (m_unavailable || m_writesFail)
        return fail(QStringLiteral("cannot store the keychain item: refused"));
    m_stored = data;
    // Unlike reads, writes count only when the data was stored.
    ++m_writeCount;
    return {};
}

Result<void> InMemoryKeychainItem::remove() {
    QMutexLocker lock(&m_mutex);
    // m_writesFail plays no part here: an item that refuses writes can still be removed.
    if (m_unavailable)
        return fail(QStringLiteral("cannot remove the keychain item: the keychain is unavailable"));
    // Removing an item that is already absent succeeds too.
    m_stored.reset();
    return {};
}

void InMemoryKeychainItem::setUnavailable(bool unavailable) {
    QMutexLocker lock(&m_mutex);
    m_unavailable = unavailable;
}

void InMemoryKeychainItem::setWritesFail(bool fail) {
    QMutexLocker lock(&m_mutex);
    m_writesFail = fail;
}

std::optional<QByteArray> InMemoryKeychainItem::stored() const {
    QMutexLocker lock(&m_mutex);
    return m_stored;
}

int InMemoryKeychainItem::writeCount() const {
    QMutexLocker lock(&m_mutex);
    return m_writeCount;
}

int InMemoryKeychainItem::readCount() const {
    QMutexLocker lock(&m_mutex);
    return m_readCount;
}

}  // namespace tavelo
