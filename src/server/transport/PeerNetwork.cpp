/*
 * Reduces an IPv6 host to the text of its /64 network, so hosts that share their first four groups
 * give the same string. Text without a colon, or that fails the checks made here, comes back
 * unchanged.
 */
#include "server/transport/PeerNetwork.h"

#include <QList>
#include <QStringView>
#include <array>

namespace tavelo {

namespace {

constexpr int kGroups = 8;
constexpr int kPrefixGroups = 4;

// Splitting an empty part would give one empty group and spoil the count of zeros, as for the head
// of "::1".
QList<QStringView> groupsOf(QStringView part) {
    return part.isEmpty() ? QList<QStringView>{} : part.split(u':');
}

}  // namespace

QString PeerNetwork::of(const QString& host) {
    QStringView address(host);
    if (!address.contains(u':'))
        return host;
    if (const qsizetype scope = address.indexOf(u'%'); scope >= 0)
        address = address.left(scope);
    // The groups before and after a "::", which stands for as many zero groups as are missing.
    const qsizetype gap = address.indexOf(u"::");
    const QList<QStringView> head = groupsOf(gap < 0 ? address : address.left(gap));
    const QList<QStringView> tail = gap < 0 ? QList<QStringView>{} : groupsOf(address.mid(gap + 2));
    // A trailing dotted IPv4 part fills two groups.
    const qsizetype tailGroups = tail.size() + (!tail.isEmpty() && tail.last().contains(u'.') ? 1 : 0);
    // For "a:b::1:2:3:4:5" this is 8 - 2 - 5 = 1, so prefix group 2 stays zero, group 3 is
    // tail[0], and the result is "a:b:0:1::/64".
    const qsizetype zeros = kGroups - head.size() - tailGroups;
    if ((gap < 0 && zeros != 0) || zeros < 0)
        return host;

    std::array<quint16, kPrefixGroups> prefix{};
    for (int i = 0; i < kPrefixGroups; ++i) {
        QStringView group;
        if (i < head.size())
            group = head[i];
        else if (i >= head.size() + zeros)
            group = tail[i - head.size() - zeros];
        else
            continue;
        bool ok = false;
        prefix[std::size_t(i)] = group.toUShort(&ok, 16);
        if (!ok || group.size() > 4)
            return host;
    }
    QString network;
    for (const quint16 group : prefix)
        network += QString::number(group, 16) + u':';
    return network + QStringLiteral(":/64");
}

}  // namespace tavelo
