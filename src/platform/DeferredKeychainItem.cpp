/*
 * Forwards each keychain operation to an item that m_item builds with the factory given here.
 * Every operation asks m_item first; when that fails, its error becomes an unavailable read or a
 * failed write or removal.
 */
#include "platform/DeferredKeychainItem.h"

#include <utility>

namespace tavelo {

DeferredKeychainItem::DeferredKeychainItem(DesktopServicesSource source, QString service, QString account)
    : m_item(std::move(source),
             [service = std::move(service), account = std::move(account)](DesktopServices& services) {
                 return services.makeKeychainItem(service, account);
             }) {}

KeychainReadResult DeferredKeychainItem::read() {
    Result<KeychainItem*> item = m_item.get();
    return item ? (*item)->read() : KeychainReadResult::unavailable(item.error());
}

Result<void> DeferredKeychainItem::write(const QByteArray& data) {
    Result<KeychainItem*> item = m_item.get();
    return item ? (*item)->write(data) : fail(item.error());
}

Result<void> DeferredKeychainItem::remove() {
    Result<KeychainItem*> item = m_item.get();
    return item ? (*item)->remove() : fail(item.error());
}

}  // namespace tavelo
