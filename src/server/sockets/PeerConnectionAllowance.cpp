/*
 * Decides which new connections get through and how often refusals are logged. A connection goes
 * to `take`, which checks the host's own entry and then the shared allowances; `noteRefused`
 * counts a refusal on the same entry. Both reach the table through `entryFor`, which adds an entry
 * when needed and calls `makeRoom` first when the table is full. `notePaired` changes the key an
 * address gets from then on, moving it from its network's entry to one of its own.
 */
#include "server/sockets/PeerConnectionAllowance.h"

#include <algorithm>
#include <utility>

#include "server/transport/PeerNetwork.h"

namespace tavelo {

QHostAddress PeerConnectionAllowance::hostOf(const QHostAddress& address) {
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4) : address;
}

// The table size is raised to at least 1: with 0, `makeRoom` would run on an empty table and try
// to erase its end iterator.
PeerConnectionAllowance::PeerConnectionAllowance(Rate perAddress, Rate overall, std::size_t maxAddresses,
                                                 std::chrono::nanoseconds now, QuietAddresses quiet,
                                                 Rate pairedAddresses)
    : m_perAddress(perAddress)
    , m_overall(overall.burst, overall.perSecond, now)
    , m_quietAfter(quiet.after)
    , m_quiet(quiet.rate.burst, quiet.rate.perSecond, now)
    , m_paired(pairedAddresses.burst, pairedAddresses.perSecond, now)
    , m_maxAddresses(std::max<std::size_t>(maxAddresses, 1)) {}

PeerConnectionAllowance::PeerConnectionAllowance(Rate perAddress, Rate overall, std::size_t maxAddresses,
                                                 std::chrono::nanoseconds now, QuietAddresses quiet)
    : PeerConnectionAllowance(perAddress, overall, maxAddresses, now, quiet, Rate{}) {}

PeerConnectionAllowance::PeerConnectionAllowance(Rate perAddress, Rate overall, std::size_t maxAddresses,
                                                 std::chrono::nanoseconds now)
    : PeerConnectionAllowance(perAddress, overall, maxAddresses, now, QuietAddresses{}) {}

// Has to choose the key as `take` does, so that a refusal lands on the entry whose allowance was
// checked.
QString PeerConnectionAllowance::hostKey(const QHostAddress& address) const {
    const QString host = hostOf(address).toString();
    return pairedBefore(host) ? host : PeerNetwork::of(host);
}

// Expects the text of a `hostOf` address, the form `notePaired` stores.
bool PeerConnectionAllowance::pairedBefore(const QString& address) const {
    return std::find(m_pairedAddresses.begin(), m_pairedAddresses.end(), address) != m_pairedAddresses.end();
}

// Erasing before appending keeps each address once and moves a repeated one to the back, so the
// 65th distinct address pushes out the one paired longest ago.
void PeerConnectionAllowance::notePaired(const QHostAddress& address) {
    const QString host = hostOf(address).toString();
    std::erase(m_pairedAddresses, host);
    m_pairedAddresses.push_back(host);
    if (m_pairedAddresses.size() > kMaxPairedAddresses)
        m_pairedAddresses.pop_front();
}

bool PeerConnectionAllowance::take(const QHostAddress& address, std::chrono::nanoseconds now) {
    const QString host = hostOf(address).toString();
    const bool paired = pairedBefore(host);
    Entry& entry = entryFor(paired ? host : PeerNetwork::of(host), now);
    // Only asks: a host that is over its own rate is turned away before it can draw on the shared
    // allowances.
    if (!entry.allowance.canTake(now))
        return false;
    const bool quiet = !entry.lastLetThrough || now - *entry.lastLetThrough >= m_quietAfter;
    // The order matters, as evaluation stops at the first allowance that gives: a paired host that
    // is also quiet uses the paired room first and touches the quiet one only when that is spent
    // too.
    if (!m_overall.take(now) && !(paired && m_paired.take(now)) && !(quiet && m_quiet.take(now)))
        return false;
    // Spent last, so a refusal by the shared allowances costs the host nothing and does not end
    // its quiet time.
    entry.allowance.take(now);
    entry.lastLetThrough = now;
    return true;
}

// The current refusal is counted before the check, so it is part of the report. Refusals at 0,
// 0.2, 0.5 and 1.1 s return 1, nothing, nothing and 3.
std::optional<int> PeerConnectionAllowance::noteRefused(const QHostAddress& address,
                                                        std::chrono::nanoseconds now) {
    Entry& entry = entryFor(hostKey(address), now);
    ++entry.unreportedRefusals;
    if (entry.lastReport && now - *entry.lastReport < reportInterval)
        return std::nullopt;
    entry.lastReport = now;
    return std::exchange(entry.unreportedRefusals, 0);
}

// The reference points into the table, so use it before the next call that may add or erase
// entries.
PeerConnectionAllowance::Entry& PeerConnectionAllowance::entryFor(const QString& key,
                                                                  std::chrono::nanoseconds now) {
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        if (std::size_t(m_entries.size()) >= m_maxAddresses)
            makeRoom(now);
        found = m_entries.insert(key, Entry{MessageBudget(m_perAddress.burst, m_perAddress.perSecond, now),
                                            now, 0, std::nullopt, std::nullopt});
    }
    // Refused attempts refresh this too, so a host that keeps trying is not the one seen longest
    // ago.
    found->lastSeen = now;
    return *found;
}

bool PeerConnectionAllowance::isIdle(Entry& entry, std::chrono::nanoseconds now) const {
    // Refusals not yet reported would be lost, and a report less than a second old still throttles.
    return entry.unreportedRefusals == 0 &&
           (!entry.lastReport || now - *entry.lastReport >= reportInterval) && entry.allowance.isFull(now);
}

void PeerConnectionAllowance::makeRoom(std::chrono::nanoseconds now) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (isIdle(*it, now)) {
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    if (std::size_t(m_entries.size()) < m_maxAddresses)
        return;
    // Every address is busy: the one seen longest ago loses its record (and starts afresh if it returns);
    // the overall allowance still bounds what that can gain it.
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->lastSeen < oldest->lastSeen)
            oldest = it;
    }
    // Dropping one is enough, since `entryFor` adds a single entry afterwards.
    m_entries.erase(oldest);
}

}  // namespace tavelo
