#pragma once

#include <QString>
#include <QStringList>

namespace tavelo::test {

// Private namespaces for a test process, so what it sends never leaves it: the network namespace holds only
// its own links. Call before any thread exists (a user namespace needs a single-threaded process); every
// thread started afterwards shares them.
//
// Unshares `flags` (CLONE_NEWNET, CLONE_NEWNS, ...) directly, which root may; anyone else first gets a
// user namespace in which they are root, as `unshare --user --map-root-user` does. Empty on success, else
// why neither worked.
QString enterPrivateNamespaces(int flags);

// Runs the `ip` tool with `arguments`; empty on success, else what failed.
QString runIpTool(const QStringList& arguments);

// In a fresh network namespace: the loopback link up, and a whole IPv6 /64, `prefix` (for example
// "fd7a:5e:1::/64"), routed to it and open to binds, so a socket can bind any address in it as another host
// on the network.
// Empty on success, else what failed.
QString setUpLoopbackWithIPv6Prefix(const QString& prefix);

}  // namespace tavelo::test
