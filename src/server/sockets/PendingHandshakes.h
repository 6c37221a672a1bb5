#pragma once

#include <QHostAddress>
#include <QtGlobal>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace tavelo {

// Connections accepted but not yet through their WebSocket handshake: each holds a slot, bounded per peer
// address and in all, and for a limited time only. A slot is never refused to a newcomer: when its
// address holds its share, that address's oldest handshake gives way; when every slot is taken, the
// oldest handshake of the address holding the most gives way. So idle or slow sockets, from however many
// addresses, can delay a phone by no more than its own handshake takes, and a phone behind the same
// address as such sockets still gets through; a phone finishes its handshake in milliseconds, so it is
// never the oldest for long.
//
// Hosts are compared as given (the caller passes PeerConnectionAllowance::hostOf). Times are monotonic.
// Not thread-safe: the transport uses it on its own queue.
class PendingHandshakes {
public:
    using Id = quint64;
    struct Limits {
        std::size_t perAddress = 0;
        std::size_t total = 0;
        // A handshake that has not finished by then has its connection closed.
        std::chrono::nanoseconds timeout{};
    };

    explicit PendingHandshakes(Limits limits);

    // Gives `id` (new, from `host`, starting `now`) a slot; returns the handshake that had to give way for
    // it, which the caller closes, or none.
    std::optional<Id> admit(Id id, const QHostAddress& host, std::chrono::nanoseconds now);
    // The handshake finished or its connection went; nothing when `id` holds no slot.
    void remove(Id id);
    // Removes and returns the handshakes that started `timeout` or longer before `now`, oldest first.
    std::vector<Id> takeExpired(std::chrono::nanoseconds now);
    // When the oldest handshake runs out; none when there is none.
    std::optional<std::chrono::nanoseconds> nextExpiry() const;

    std::size_t size() const { return m_entries.size(); }
    std::size_t countFrom(const QHostAddress& host) const;

private:
    struct Entry {
        Id id;
        QHostAddress host;
        std::chrono::nanoseconds started;
    };
    // The oldest handshake to give way when every slot is taken.
    std::vector<Entry>::iterator oldestOfBusiestAddress();

    Limits m_limits;
    // In arrival order: the first is the oldest.
    std::vector<Entry> m_entries;
};

}  // namespace tavelo
