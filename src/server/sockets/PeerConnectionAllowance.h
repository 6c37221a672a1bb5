#pragma once

#include <QHash>
#include <QHostAddress>
#include <chrono>
#include <cstddef>
#include <optional>

#include "server/transport/MessageBudget.h"

namespace tavelo {

// New connections counted per peer address: each address has an allowance of its own (a burst, then a
// steady rate), so a host that connects in a loop uses up only its own and a phone elsewhere still gets
// through; an overall allowance on top still bounds the work all peers together can cause. Refused
// connections are counted per address, for a log line at most once a second.
//
// A few busy addresses could still spend the overall allowance as fast as it comes, and so keep out a
// phone that connects once. So an address that had no connection let through for a while (a quiet one)
// may draw, when the overall allowance is spent, on a second allowance that only quiet addresses share:
// connecting in a loop keeps an address from being quiet, so that one stays for the others.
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
    // Addresses with no connection let through for `after` share `rate` once the overall one is spent.
    struct QuietAddresses {
        std::chrono::nanoseconds after{};
        Rate rate;
    };
    static constexpr std::chrono::seconds reportInterval{1};

    PeerConnectionAllowance(Rate perAddress, Rate overall, std::size_t maxAddresses,
                            std::chrono::nanoseconds now, QuietAddresses quiet);
    // Without an allowance for quiet addresses.
    PeerConnectionAllowance(Rate perAddress, Rate overall, std::size_t maxAddresses,
                            std::chrono::nanoseconds now);

    // Spends one connection from the address's allowance and the overall one (or, for a quiet address,
    // the quiet addresses' one) when both allow it now; spends nothing otherwise.
    bool take(const QHostAddress& address, std::chrono::nanoseconds now);
    // Counts a refused connection from `address`. When a report is due (the address's first refusal, or
    // its last report a second or more ago) returns how many were refused since its last report.
    std::optional<int> noteRefused(const QHostAddress& address, std::chrono::nanoseconds now);

    std::size_t trackedAddressCount() const { return std::size_t(m_entries.size()); }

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
    Entry& entryFor(const QHostAddress& address, std::chrono::nanoseconds now);
    bool isIdle(Entry& entry, std::chrono::nanoseconds now) const;
    void makeRoom(std::chrono::nanoseconds now);

    Rate m_perAddress;
    MessageBudget m_overall;
    std::chrono::nanoseconds m_quietAfter;
    MessageBudget m_quiet;
    std::size_t m_maxAddresses;
    QHash<QHostAddress, Entry> m_entries;
};

}  // namespace tavelo
