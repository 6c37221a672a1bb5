#include "platform/desktop/SecretServiceKeychainItem.h"

#include <qt6keychain/keychain.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSemaphore>

#include "platform/SerialQueue.h"

namespace tavelo {

namespace {

// The longest a call waits for the store. A desktop may show an unlock prompt that takes the user a
// while; past this the store counts as unavailable rather than hanging its caller for good.
constexpr int kStoreAnswerTimeoutMs = 120'000;
// Bus calls of the reachability check; the bus's own default.
constexpr int kBusCallTimeoutMs = 25'000;

const QString kSecretsService = QStringLiteral("org.freedesktop.secrets");

// QtKeychain jobs need an event loop. They run on this queue while the caller waits on a semaphore, so no
// caller's own queue is re-entered by a nested loop. QtKeychain schedules every job through one object
// made on the thread that first used it, so this thread has to live as long as the process: the queue is
// made once and deliberately never destroyed.
SerialQueue& keychainQueue() {
    static SerialQueue* const queue = new SerialQueue(QStringLiteral("Tavelo.Keychain"));
    return *queue;
}

}  // namespace

struct SecretServiceKeychainItem::JobOutcome {
    bool answered = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString message;  // QtKeychain's error text; it never quotes the data
    QByteArray data;
};

SecretServiceKeychainItem::SecretServiceKeychainItem(QString service, QString account)
    : m_service(std::move(service)), m_account(std::move(account)) {}

SecretServiceKeychainItem::~SecretServiceKeychainItem() = default;

SecretServiceKeychainItem::JobOutcome SecretServiceKeychainItem::run(Operation operation,
                                                                     const QByteArray& data) {
    struct Shared {
        QSemaphore done;
        JobOutcome outcome;
    };
    auto shared = std::make_shared<Shared>();
    const bool posted =
        keychainQueue().async([shared, operation, data, service = m_service, account = m_account] {
            QKeychain::Job* job = nullptr;
            switch (operation) {
                case Operation::read:
                    job = new QKeychain::ReadPasswordJob(service);
                    break;
                case Operation::write: {
                    auto* write = new QKeychain::WritePasswordJob(service);
                    write->setBinaryData(data);
                    job = write;
                    break;
                }
                case Operation::remove:
                    job = new QKeychain::DeletePasswordJob(service);
                    break;
            }
            job->setKey(account);
            job->setAutoDelete(true);
            // Without a keyring QtKeychain could fall back to a plain settings file; the item holds secrets.
            job->setInsecureFallback(false);
            QObject::connect(job, &QKeychain::Job::finished, [shared, operation](QKeychain::Job* finished) {
                shared->outcome.error = finished->error();
                shared->outcome.message = finished->errorString();
                if (operation == Operation::read && finished->error() == QKeychain::NoError)
                    shared->outcome.data = static_cast<QKeychain::ReadPasswordJob*>(finished)->binaryData();
                shared->outcome.answered = true;
                shared->done.release();
            });
            job->start();
        });
    if (!posted)
        return JobOutcome{false, QKeychain::OtherError, QStringLiteral("the keychain is shutting down"), {}};
    if (!shared->done.tryAcquire(1, kStoreAnswerTimeoutMs))
        return JobOutcome{
            false, QKeychain::OtherError, QStringLiteral("the keychain did not answer in time"), {}};
    return shared->outcome;
}

KeychainReadResult SecretServiceKeychainItem::read() {
    const JobOutcome outcome = run(Operation::read);
    if (outcome.answered && outcome.error == QKeychain::NoError)
        return KeychainReadResult::found(outcome.data);

    QString reason = outcome.message;
    if (outcome.answered && outcome.error == QKeychain::EntryNotFound) {
        // Also the answer of a keyring that is missing or locked: only a usable keyring makes it true.
        const Result<void> reachable = checkStoreReachable();
        if (reachable)
            return KeychainReadResult::notFound();
        reason = reachable.error();
    }
    return KeychainReadResult::unavailable(reason);
}

Result<void> SecretServiceKeychainItem::write(const QByteArray& data) {
    const JobOutcome outcome = run(Operation::write, data);
    if (outcome.answered && outcome.error == QKeychain::NoError)
        return {};
    return fail(QStringLiteral("cannot store the keychain item: %1").arg(outcome.message));
}

Result<void> SecretServiceKeychainItem::remove() {
    // A keyring that is missing or locked also says the item is gone; it may still be there.
    if (Result<void> reachable = checkStoreReachable(); !reachable)
        return fail(QStringLiteral("cannot remove the keychain item: %1").arg(reachable.error()));
    const JobOutcome outcome = run(Operation::remove);
    if (outcome.answered &&
        (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound))
        return {};
    return fail(QStringLiteral("cannot remove the keychain item: %1").arg(outcome.message));
}

Result<void> SecretServiceKeychainItem::checkStoreReachable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("the session bus is not reachable"));

    const QDBusMessage alias =
        bus.call(QDBusMessage::createMethodCall(kSecretsService, QStringLiteral("/org/freedesktop/secrets"),
                                                QStringLiteral("org.freedesktop.Secret.Service"),
                                                QStringLiteral("ReadAlias"))
                     << QStringLiteral("default"),
                 QDBus::Block, kBusCallTimeoutMs);
    if (alias.type() != QDBusMessage::ReplyMessage || alias.arguments().size() != 1)
        return fail(QStringLiteral("the Secret Service does not answer: %1").arg(alias.errorMessage()));
    const QString collection = qdbus_cast<QDBusObjectPath>(alias.arguments().constFirst()).path();
    if (collection.isEmpty() || collection == QLatin1String("/"))
        return fail(QStringLiteral("the keyring has no default collection (no login keyring)"));

    const QDBusMessage locked =
        bus.call(QDBusMessage::createMethodCall(kSecretsService, collection,
                                                QStringLiteral("org.freedesktop.DBus.Properties"),
                                                QStringLiteral("Get"))
                     << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked"),
                 QDBus::Block, kBusCallTimeoutMs);
    if (locked.type() != QDBusMessage::ReplyMessage || locked.arguments().size() != 1)
        return fail(QStringLiteral("the default keyring does not answer: %1").arg(locked.errorMessage()));
    if (qdbus_cast<QDBusVariant>(locked.arguments().constFirst()).variant().toBool())
        return fail(QStringLiteral("the default keyring is locked"));
    return {};
}

}  // namespace tavelo
