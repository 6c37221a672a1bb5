/*
 * Announces one service at a time through an Avahi entry group and tells the owner which name it
 * finally got. publish() ends the former attempt, opens a connection if none works, and leaves the
 * service in Registration. registerService() then runs at once, or later when the client reports
 * that it is running. Outcomes arise while the poll's lock is held, travel as queued calls to the
 * owner's thread, and end there in published() or failed(). Each carries the generation it was
 * made in, so one from a stopped attempt is dropped on arrival.
 */
#include "platform/desktop/AvahiServiceAdvertiser.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <avahi-common/strlst.h>
#include <avahi-common/thread-watch.h>

#include <QLoggingCategory>
#include <QPointer>
#include <optional>

namespace tavelo {

namespace {

Q_LOGGING_CATEGORY(lcAdvertiser, "tavelo.platform.advertiser")

QByteArray withoutTrailingDot(const QString& text) {
    QByteArray raw = text.toUtf8();
    // Takes off one dot at most: "_http._tcp." becomes "_http._tcp", and empty text stays empty.
    if (raw.endsWith('.')) {
        raw.chop(1);
    }
    return raw;
}

}  // namespace

// Everything the Avahi thread touches. Guarded by the threaded poll's lock, which Avahi holds while it
// runs a callback and which the owner's thread takes around its own calls.
struct AvahiServiceAdvertiser::Registration {
    AvahiServiceAdvertiser* owner = nullptr;
    AvahiThreadedPoll* poll = nullptr;
    AvahiClient* client = nullptr;
    AvahiEntryGroup* group = nullptr;
    // Empty after stop() or a reported failure, which makes late client and group callbacks do
    // nothing.
    std::optional<ServiceAdvertisement> service;  // name is the one currently tried
    // Counts collisions since the last publish(), both those found while adding the service and
    // those the group reports later.
    int renames = 0;
    // Raised by stop() and kept across shutDown(), so outcomes queued under an earlier connection
    // stay recognisable as old.
    quint64 generation = 0;

    ~Registration() { shutDown(); }

    // The thread stops first, so the rest needs no lock. The group goes before the client it
    // belongs to, and the poll last, because the client runs on it. Pointers are nulled, so a
    // second call does nothing.
    void shutDown() {
        if (poll) {
            avahi_threaded_poll_stop(poll);
        }
        if (group) {
            avahi_entry_group_free(group);
            group = nullptr;
        }
        if (client) {
            avahi_client_free(client);
            client = nullptr;
        }
        if (poll) {
            avahi_threaded_poll_free(poll);
            poll = nullptr;
        }
    }

    // Runs without the lock, as the poll's thread starts only at the end. On failure everything is
    // torn down again, so poll is null and the next publish() starts afresh.
    Result<void> connect() {
        poll = avahi_threaded_poll_new();
        if (!poll) {
            return fail(QStringLiteral("Service discovery is not available: out of memory"));
        }
        int error = 0;
        // Avahi may call back before avahi_client_new returns; the callback therefore stores the client.
        AvahiClient* created = avahi_client_new(avahi_threaded_poll_get(poll), AvahiClientFlags(0),
                                                &Registration::onClientState, this, &error);
        if (!created) {
            // The callback may have stored a client that avahi_client_new then freed itself;
            // without this, shutDown() would free it a second time.
            client = nullptr;
            shutDown();
            return fail(QStringLiteral("Service discovery is not available: %1")
                            .arg(QString::fromUtf8(avahi_strerror(error))));
        }
        client = created;
        if (avahi_threaded_poll_start(poll) < 0) {
            shutDown();
            return fail(QStringLiteral("Service discovery is not available: its thread did not start"));
        }
        return {};
    }

    // Call with the lock held. True also while the client is still registering its host name, so
    // it does not mean a service can be added yet.
    bool connected() const { return client && avahi_client_get_state(client) != AVAHI_CLIENT_FAILURE; }

    QString clientError() const {
        return QString::fromUtf8(avahi_strerror(client ? avahi_client_errno(client) : AVAHI_ERR_FAILURE));
    }

    // Call with the lock held. Dropping the service ends the attempt: a later running state will
    // not register it again.
    void reportFailure(const QString& message) {
        const quint64 current = generation;
        service.reset();
        QMetaObject::invokeMethod(
            owner,
            [target = QPointer(owner), current, message] {
                if (target) {
                    target->deliverFailure(current, message);
                }
            },
            Qt::QueuedConnection);
    }

    void reportPublished() {
        const quint64 current = generation;
        // Copied now, under the lock, since a later collision may change the name before the
        // owner's thread gets to read it.
        const QString name = service->name;
        QMetaObject::invokeMethod(
            owner,
            [target = QPointer(owner), current, name] {
                if (target) {
                    target->deliverPublished(current, name);
                }
            },
            Qt::QueuedConnection);
    }

    bool renameAfterCollision() {
        // With a limit of 3, say, the first three collisions each give a new name and the fourth
        // reports failure.
        if (++renames > kMaxCollisionRenames) {
            reportFailure(
                QStringLiteral("No free service name after %1 collisions").arg(kMaxCollisionRenames));
            return false;
        }
        const QString next = ServiceAdvertisement::alternativeName(service->name);
        qCInfo(lcAdvertiser) << "service name" << service->name << "is taken; trying" << next;
        service->name = next;
        return true;
    }

    // Registers `service` afresh in the entry group; the group's callback reports the outcome.
    void registerService() {
        // Not an error when the client is not running yet: the service stays stored and
        // onClientState() calls this again once it runs.
        if (!service || !client || avahi_client_get_state(client) != AVAHI_CLIENT_S_RUNNING) {
            return;
        }
        if (!group) {
            group = avahi_entry_group_new(client, &Registration::onGroupState, this);
            if (!group) {
                reportFailure(clientError());
                return;
            }
        } else {
            avahi_entry_group_reset(group);
        }
        AvahiStringList* txt = nullptr;
        for (const ServiceAdvertisement::TxtEntry& entry : service->txtRecord) {
            // The value goes with its size, so it may hold zero bytes; the key ends at its first
            // one.
            txt = avahi_string_list_add_pair_arbitrary(
                txt, entry.first.constData(), reinterpret_cast<const uint8_t*>(entry.second.constData()),
                size_t(entry.second.size()));
        }
        txt = avahi_string_list_reverse(txt);  // entries were prepended
        const QByteArray type = withoutTrailingDot(service->type);
        const QByteArray domain = withoutTrailingDot(service->domain);
        // Goes round again only after a collision with a new name in place, so the rename limit
        // bounds it. The same TXT list serves each try.
        for (;;) {
            const QByteArray name = service->name.toUtf8();
            const int added = avahi_entry_group_add_service_strlst(
                group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), name.constData(),
                type.constData(), domain.isEmpty() ? nullptr : domain.constData(), nullptr, service->port,
                txt);
            if (added == AVAHI_ERR_COLLISION) {
                // Another service of this machine already has the name.
                if (!renameAfterCollision()) {
                    break;
                }
                continue;
            }
            if (added < 0) {
                reportFailure(QString::fromUtf8(avahi_strerror(added)));
            } else if (const int committed = avahi_entry_group_commit(group); committed < 0) {
                reportFailure(QString::fromUtf8(avahi_strerror(committed)));
            }
            break;
        }
        avahi_string_list_free(txt);
    }

    static void onClientState(AvahiClient* client, AvahiClientState state, void* context) {
        auto* self = static_cast<Registration*>(context);
        self->client = client;
        switch (state) {
            case AVAHI_CLIENT_S_RUNNING:
                // Does nothing on a first connection, as publish() stores the service after
                // connect(). It serves a service that was waiting, or one whose group was emptied
                // while the host name was reclaimed.
                if (self->service && (!self->group || avahi_entry_group_is_empty(self->group))) {
                    self->registerService();
                }
                break;
            case AVAHI_CLIENT_S_COLLISION:
            case AVAHI_CLIENT_S_REGISTERING:
                // The host name itself is being (re)claimed; our records come back once it runs again.
                if (self->group) {
                    avahi_entry_group_reset(self->group);
                }
                break;
            case AVAHI_CLIENT_FAILURE:
                if (self->service) {
                    self->reportFailure(QString::fromUtf8(avahi_strerror(avahi_client_errno(client))));
                }
                break;
            case AVAHI_CLIENT_CONNECTING:
                break;
        }
    }

    static void onGroupState(AvahiEntryGroup* group, AvahiEntryGroupState state, void* context) {
        auto* self = static_cast<Registration*>(context);
        // Avahi may report a state from inside avahi_entry_group_new, before the pointer is
        // stored; such a call is ignored here.
        if (group != self->group || !self->service) {
            return;
        }
        switch (state) {
            case AVAHI_ENTRY_GROUP_ESTABLISHED:
                // Can come more than once for one publish(), for example after a later collision
                // and rename.
                self->reportPublished();
                break;
            case AVAHI_ENTRY_GROUP_COLLISION:
                if (self->renameAfterCollision()) {
                    // The callback already holds the lock, and registerService() takes none
                    // itself.
                    self->registerService();
                }
                break;
            case AVAHI_ENTRY_GROUP_FAILURE:
                self->reportFailure(QString::fromUtf8(
                    avahi_strerror(avahi_client_errno(avahi_entry_group_get_client(group)))));
                break;
            case AVAHI_ENTRY_GROUP_UNCOMMITED:
            case AVAHI_ENTRY_GROUP_REGISTERING:
                break;
        }
    }
};

AvahiServiceAdvertiser::AvahiServiceAdvertiser(QObject* parent)
    : ServiceAdvertiser(parent), m_registration(std::make_unique<Registration>()) {
    m_registration->owner = this;
}

AvahiServiceAdvertiser::~AvahiServiceAdvertiser() {
    // Stop Avahi's thread before any member goes, so no callback runs against a half-destroyed object.
    m_registration->shutDown();
}

// Success means the request was taken up, not that the service is visible; that is told by
// published() or failed().
Result<void> AvahiServiceAdvertiser::publish(const ServiceAdvertisement& service) {
    stop();
    Registration& registration = *m_registration;
    bool connected = false;
    if (registration.poll) {
        avahi_threaded_poll_lock(registration.poll);
        connected = registration.connected();
        avahi_threaded_poll_unlock(registration.poll);
    }
    if (!connected) {
        // First use, or the daemon went away since: start over with a new connection.
        registration.shutDown();
        if (Result<void> opened = registration.connect(); !opened) {
            qCWarning(lcAdvertiser).noquote() << opened.error();
            return opened;
        }
    }
    // The thread is running by now, so its callbacks could otherwise see the service half set.
    avahi_threaded_poll_lock(registration.poll);
    registration.service = service;
    registration.renames = 0;
    registration.registerService();
    avahi_threaded_poll_unlock(registration.poll);
    return {};
}

void AvahiServiceAdvertiser::stop() {
    m_publishedName.clear();
    Registration& registration = *m_registration;
    // Without a poll there is no thread and no group, so nothing to withdraw.
    if (!registration.poll) {
        return;
    }
    avahi_threaded_poll_lock(registration.poll);
    // An outcome queued under generation 4 finds 5 here when it arrives, and is dropped.
    ++registration.generation;
    registration.service.reset();
    if (registration.group) {
        // Freeing the group withdraws its records from the network at once.
        avahi_entry_group_free(registration.group);
        registration.group = nullptr;
    }
    avahi_threaded_poll_unlock(registration.poll);
}

void AvahiServiceAdvertiser::deliverPublished(quint64 generation, const QString& name) {
    if (!m_registration->poll) {
        return;
    }
    avahi_threaded_poll_lock(m_registration->poll);
    const bool current = generation == m_registration->generation;
    // Released before the signal: a slot may call stop() or publish(), which take this lock
    // themselves.
    avahi_threaded_poll_unlock(m_registration->poll);
    if (current) {
        m_publishedName = name;
        emit published(name);
    }
}

void AvahiServiceAdvertiser::deliverFailure(quint64 generation, const QString& message) {
    if (!m_registration->poll) {
        return;
    }
    avahi_threaded_poll_lock(m_registration->poll);
    const bool current = generation == m_registration->generation;
    avahi_threaded_poll_unlock(m_registration->poll);
    if (current) {
        // A service already published can still fail, for instance when the daemon goes away, so
        // its name is cleared.
        m_publishedName.clear();
        qCWarning(lcAdvertiser).noquote() << "service advertisement failed:" << message;
        emit failed(message);
    }
}

}  // namespace tavelo
