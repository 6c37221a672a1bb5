#pragma once

#include <QByteArray>
#include <QString>

#include "protocol/coding/Result.h"

namespace tavelo {

// What reading a keychain item found. A store that cannot be reached is not an empty store: callers
// must not replace what may be stored after an `unavailable` read.
struct KeychainReadResult {
    enum class Status { found, notFound, unavailable };

    Status status = Status::unavailable;
    QByteArray data;  // the item's bytes when found
    QString error;    // why the store could not be read when unavailable; never holds the secret

    static KeychainReadResult found(QByteArray bytes) { return {Status::found, std::move(bytes), {}}; }
    static KeychainReadResult notFound() { return {Status::notFound, {}, {}}; }
    static KeychainReadResult unavailable(QString reason) {
        return {Status::unavailable, {}, std::move(reason)};
    }
};

// One generic-password item of the user's credential store, named by a service and an account. Calls
// block until the store answers and may be made from any thread.
class KeychainItem {
public:
    virtual ~KeychainItem() = default;

    virtual KeychainReadResult read() = 0;
    // Replaces the item's data, creating the item when missing.
    virtual Result<void> write(const QByteArray& data) = 0;
    // Removing an item that does not exist succeeds; a store that cannot be reached fails.
    virtual Result<void> remove() = 0;
};

}  // namespace tavelo
