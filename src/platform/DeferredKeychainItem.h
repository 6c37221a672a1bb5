#pragma once

#include <QString>

#include "platform/KeychainItem.h"
#include "platform/MadeOnFirstUse.h"

namespace tavelo {

// A keychain item made from the desktop services at its first use. Where they cannot be had, the store
// reads as unavailable and writes fail, each with the reason, so nothing stored is taken for missing.
class DeferredKeychainItem final : public KeychainItem {
public:
    DeferredKeychainItem(DesktopServicesSource source, QString service, QString account);

    KeychainReadResult read() override;
    Result<void> write(const QByteArray& data) override;
    Result<void> remove() override;

private:
    MadeOnFirstUse<KeychainItem> m_item;
};

}  // namespace tavelo
