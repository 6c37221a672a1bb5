#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

#include "server/transport/MessageBudget.h"

namespace tavelo {

// New connections counted per peer host: each host has an allowance of its own (a burst, then a steady
// rate), so a host that connects in a loop uses up only its own and a phone elsewhere still gets
// through; an overall allowance on top still bounds the work all peers together can cause. Refused
// connections are counted per host, for a log line at most once a second. A host is an IPv4 address, or
// a whole IPv6 /64 (PeerNetwork), since one machine can use every address of its prefix.
//
// A few busy hosts could still spend the overall allowance as fast as it comes, and so keep out a phone.
// Two allowances of their own, drawn on only once the overall one is spent, keep room for phones:
// - one that only addresses that paired before share, so a trusted phone reconnecting every few seconds
//   gets in; such an address is counted on its own even inside an IPv6 prefix that floods;
// - one that only quiet hosts share, hosts that had no connection let through for a while (a new
//   address's first connection among them): connecting in a loop keeps a host from being quiet, so that
//   one stays for the others.
//
// The table of addresses is bounded. An address whose allowance has filled up again holds nothing a fresh
// entry would not, so it is dropped when room is needed; when none is idle, the one seen longest ago goes.
// Times are monotonic. Not thread-safe: the transport calls it on its own queue.
class PeerConnectionAllowance {
public:
    struct Rate {
        int burst = 0;
        int perSecond = 0;
    };
    // Hosts with no connection let through for `after` share `rate` once the overall one is spent.
    struct QuietAddresses {
        std::chrono::nanoseconds after{};
        Rate rate;
    };
    static constexpr std::chrono::seconds reportInterval{1};
    // Addresses remembered as having paired, the ones paired longest ago forgotten first: far more phones
    // than one desktop meets.
    static constexpr std::size_t kMaxPairedAddresses = 64;

    // `pairedAddresses` is what addresses that paired before share once the overall allowance is spent.
    PeerConnectionAllowance(Rate perAddress, Rate overall, std::size_t maxAddresses,
                            std::chrono::nanoseconds now, QuietAddresses quiet, Rate pairedAddresses);
    // Without an allowance for paired addresses.
    PeerConnectionAllowance(Rate perAddress, Rate overall, std::size_t maxAddresses,
                            std::chrono::nanoseconds now, QuietAddresses quiet);
    // Without allowances for quiet or paired addresses.
    PeerConnectionAllowance(Rate perAddress, Rate overall, std::size_t maxAddresses,
                            std::chrono::nanoseconds now);

    // Spends one connection from the host's allowance and the overall one (or, once that is spent, the
    // paired addresses' or the quiet hosts' one the address may draw on) when both allow it now; spends
    // nothing otherwise.
    bool take(const QHostAddress& address, std::chrono::nanoseconds now);
    // Counts a refused connection from `address`. When a report is due (the host's first refusal, or its
    // last report a second or more ago) returns how many were refused since its last report.
    std::optional<int> noteRefused(const QHostAddress& address, std::chrono::nanoseconds now);
    // A phone paired from `address`: from now on its connections may draw on the paired addresses' room.
    void notePaired(const QHostAddress& address);

    std::size_t trackedAddressCount() const { return std::size_t(m_entries.size()); }
    // What `address` is counted under, as logged: the address itself, or its IPv6 /64 unless the address
    // paired before.
    QString hostKey(const QHostAddress& address) const;

    // The address a peer is counted under: a dual-stack listener may see an IPv4 peer as ::ffff:a.b.c.d,
    // and both forms are one host.
    static QHostAddress hostOf(const QHostAddress& address);

private:
    struct Entry {
        MessageBudget allowance;
        std::chrono::nanoseconds lastSeen;
        int unreportedRefusals = 0;
        std::optional<std::chrono::nanoseconds> lastReport;
        std::optional<std::chrono::nanoseconds> lastLetThrough;
    };
    bool pairedBefore(const QString& address) const;
    Entry& entryFor(const QString& key, std::chrono::nanoseconds now);
    bool isIdle(Entry& entry, std::chrono::nanoseconds now) const;
    void makeRoom(std::chrono::nanoseconds now);

    Rate m_perAddress;
    MessageBudget m_overall;
    std::chrono::nanoseconds m_quietAfter;
    MessageBudget m_quiet;
    MessageBudget m_paired;
    std::size_t m_maxAddresses;
    QHash<QString, Entry> m_entries;
    // Addresses (PeerConnectionAllowance::hostOf, as text) that paired, the one paired last at the back.
    std::deque<QString> m_pairedAddresses;
};

}  // namespace tavelo
