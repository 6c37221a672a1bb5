/*
 * Keeps the handshakes under way in a bounded list and picks which one gives way when a limit is
 * reached. `admit` appends at the back and the removals keep the order, so the list stays sorted
 * by start time as long as callers pass times that never go back; the choice of the oldest and
 * `nextExpiry` rest on that. Displaced and expired ids are only handed back, so acting on them is
 * up to the caller.
 */
#include "server/sockets/PendingHandshakes.h"

#include <algorithm>

namespace tavelo {

// With a per-host limit of 0, a new host would enter the first branch of `admit`, find nothing to
// displace and skip the check of the total.
PendingHandshakes::PendingHandshakes(Limits limits) : m_limits(limits) {
    m_limits.perAddress = std::max<std::size_t>(m_limits.perAddress, 1);
    m_limits.total = std::max<std::size_t>(m_limits.total, 1);
}

std::size_t PendingHandshakes::countFrom(const QHostAddress& host) const {
    return std::size_t(std::count_if(m_entries.begin(), m_entries.end(),
                                     [&](const Entry& entry) { return entry.host == host; }));
}

// The newcomer is always added. A host at its own limit displaces its own oldest entry, even when
// the list is full, so it cannot push out others.
std::optional<PendingHandshakes::Id> PendingHandshakes::admit(Id id, const QHostAddress& host,
                                                              std::chrono::nanoseconds now) {
    std::optional<Id> displaced;
    auto gives = m_entries.end();
    if (countFrom(host) >= m_limits.perAddress) {
        gives = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry& entry) { return entry.host == host; });
    } else if (m_entries.size() >= m_limits.total) {
        gives = oldestOfBusiestAddress();
    }
    if (gives != m_entries.end()) {
        displaced = gives->id;
        m_entries.erase(gives);
    }
    m_entries.push_back({id, host, now});
    return displaced;
}

// For entries from hosts A, B, B, A both hold two, and A's first is chosen because a later equal
// count does not replace it.
std::vector<PendingHandshakes::Entry>::iterator PendingHandshakes::oldestOfBusiestAddress() {
    auto chosen = m_entries.end();
    std::size_t most = 0;
    // In arrival order, so among addresses holding as many, the oldest handshake is chosen.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        const std::size_t held = countFrom(it->host);
        if (held > most) {
            most = held;
            chosen = it;
        }
    }
    return chosen;
}

void PendingHandshakes::remove(Id id) {
    std::erase_if(m_entries, [id](const Entry& entry) { return entry.id == id; });
}

// An entry exactly `timeout` old counts as expired, so a call at the time `nextExpiry` gave does
// remove it.
std::vector<PendingHandshakes::Id> PendingHandshakes::takeExpired(std::chrono::nanoseconds now) {
    std::vector<Id> expired;
    std::erase_if(m_entries, [&](const Entry& entry) {
        if (now - entry.started < m_limits.timeout)
            return false;
        expired.push_back(entry.id);
        return true;
    });
    return expired;
}

std::optional<std::chrono::nanoseconds> PendingHandshakes::nextExpiry() const {
    if (m_entries.empty())
        return std::nullopt;
    // Arrival order is start order: the first runs out first.
    return m_entries.front().started + m_limits.timeout;
}

}  // namespace tavelo
