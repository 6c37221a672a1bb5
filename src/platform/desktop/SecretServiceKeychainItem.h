#pragma once

#include "platform/KeychainItem.h"

namespace tavelo {

// A keychain item in the Secret Service of the session bus (gnome-keyring, KWallet's bridge), through
// QtKeychain. The item's data never goes to a file of our own: without a keyring, writes fail.
//
// The store answers a read of a missing item and a read with no usable keyring alike ("entry not
// found"), so a not-found answer is checked against the keyring itself: the default collection must
// exist and be unlocked, otherwise the read is `unavailable`.
//
// Failures are returned with their reason and not logged here: without a keyring every pairing fails to
// store, and the caller decides how often that is worth saying.
class SecretServiceKeychainItem final : public KeychainItem {
public:
    SecretServiceKeychainItem(QString service, QString account);
    ~SecretServiceKeychainItem() override;

    KeychainReadResult read() override;
    Result<void> write(const QByteArray& data) override;
    Result<void> remove() override;

    // Whether the Secret Service answers on the session bus and has an unlocked default collection;
    // the failure says what is missing.
    static Result<void> checkStoreReachable();

private:
    struct JobOutcome;
    enum class Operation { read, write, remove };
    JobOutcome run(Operation operation, const QByteArray& data = {});

    QString m_service;
    QString m_account;
};

}  // namespace tavelo
