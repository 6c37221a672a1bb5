#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace tavelo {

// One DNS-SD service to advertise on the local network.
struct ServiceAdvertisement {
    using TxtEntry = QPair<QByteArray, QByteArray>;

    // Instance name as people see it, at most kMaxNameBytes of UTF-8.
    QString name;
    // Service type and domain in DNS-SD form ("_tavelo._tcp.", "local."); a trailing dot is optional.
    QString type;
    QString domain;
    quint16 port = 0;
    // Key/value pairs in order; values are raw bytes.
    QList<TxtEntry> txtRecord;

    friend bool operator==(const ServiceAdvertisement&, const ServiceAdvertisement&) = default;

    // DNS labels hold 63 bytes; a longer instance name could not be published at all.
    static constexpr qsizetype kMaxNameBytes = 63;

    static inline const QString kTaveloServiceType = QStringLiteral("_tavelo._tcp.");
    static inline const QString kLocalDomain = QStringLiteral("local.");

    // The name this helper advertises itself under: "Tavelo on " and the computer's name with surrounding
    // blanks and line breaks removed, or "Tavelo Mac" when nothing is left. Cut at a whole character to
    // kMaxNameBytes.
    static QString serviceNameForComputer(const QString& computerName);

    // The helper's own service: its type, the local domain, the name above and the TXT keys "id" (the
    // server identity) and "name" (the service name), both UTF-8.
    static ServiceAdvertisement forServer(const QString& serverId, const QString& computerName, quint16 port);

    // The name to try after a collision: "Name" becomes "Name #2", "Name #2" becomes "Name #3", within
    // kMaxNameBytes (the rule every DNS-SD responder on Linux uses).
    static QString alternativeName(const QString& name);
};

}  // namespace tavelo
