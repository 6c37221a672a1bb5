#pragma once

#include <QDBusConnection>
#include <QString>

namespace tavelo {

// The computer's name as people know it.
class ComputerName {
public:
    // Bounds the wait for hostnamed, which may need to be started on demand.
    static constexpr int kHostnamedTimeoutMs = 1000;

    // The pretty host name that hostnamed holds on the system bus (the one settings let people edit, e.g.
    // "Ada's Laptop"); the kernel host name when there is none or hostnamed cannot be asked. Blocks for
    // at most kHostnamedTimeoutMs.
    static QString current();
    // The same, asking hostnamed on `bus`.
    static QString current(const QDBusConnection& bus);

    // hostnamed's PrettyHostname on `bus`, as it stands (possibly empty); empty when it cannot be asked.
    static QString prettyHostname(const QDBusConnection& bus);
    // gethostname().
    static QString hostName();
};

}  // namespace tavelo
