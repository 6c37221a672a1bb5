#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <cstddef>
#include <deque>

namespace tavelo {

// Which pairing codes are compared at all. A blind guesser must not be able to try the million codes
// quickly, and guessing from one address must never change what another can do: a wrong code makes its
// own address wait before its next code is compared, twice as long each time, and the code on screen
// stays. On top, a ceiling on the codes compared wrongly in any 24 hours bounds what any number of
// addresses together can try. A code that arrives while its address waits, or while the ceiling is
// reached, is refused unread; it neither counts nor lengthens the wait. The ceiling starts afresh only when
// the user asks for a fresh code on this computer, so the user can always pair and a guesser gains one
// more ceiling per action of the user.
//
// What that allows a guesser, with six-digit codes (a million):
// - one address: its k-th code is compared no sooner than 2^(k-1) - 1 s after its first, so at most 17 in
//   any 24 hours (the 17th at 65,535 s, the 18th not before 131,071 s), then one a day;
// - any number of addresses (an IPv6 prefix gives a host as many as it likes): the ceiling, 5,000 wrong
//   codes in any 24 hours, so at most a 0.5% chance a day against whatever codes were shown, and as much
//   again for each fresh code the user asks for.
//
// Bounded: addresses are tracked up to a cap; past it the one with the fewest wrong codes (the oldest
// among those) is forgotten, and the ceiling keeps counting what it had tried. Times are monotonic. Not
// thread-safe: pairing uses it on the network queue.
class WrongCodeBackoff {
public:
    enum class Verdict {
        compare,         // the code is compared
        addressWaits,    // refused unread: its address waits after a wrong code
        ceilingReached,  // refused unread: enough codes were wrong in the last 24 hours
    };

    static constexpr std::chrono::seconds kFirstWait{1};
    static constexpr std::chrono::seconds kLongestWait{std::chrono::hours(24)};
    static constexpr std::chrono::seconds kCeilingWindow{std::chrono::hours(24)};
    static constexpr std::size_t kMaxWrongCodesInWindow = 5'000;
    static constexpr std::size_t kMaxTrackedAddresses = 1'024;
    // A /24 holds 254 hosts, each allowed at most 17 wrong codes in a window; the ceiling stays above what
    // they can try together, so such a guesser never makes the user ask for a fresh code.
    static_assert(254 * 17 < kMaxWrongCodesInWindow && 254 < kMaxTrackedAddresses);

    // Whether a code from `host` (as the transport names it when the connection opens) is compared at `now`.
    Verdict check(const QString& host, std::chrono::nanoseconds now);
    // Whether codes are refused unread at `now` because the ceiling is reached, whatever the address.
    bool ceilingReached(std::chrono::nanoseconds now);
    // A code from `host` was compared and was wrong.
    void noteWrongCode(const QString& host, std::chrono::nanoseconds now);
    // `host` paired with the code: its wrong codes were its user's typing.
    void forget(const QString& host);
    // The user asked for a fresh code: the ceiling counts from nothing again. Addresses keep their waits.
    void startCeilingAfresh() { m_recentWrongCodes.clear(); }

    // How long an address waits after its `wrongCodes`-th wrong code: 1 s, 2 s, 4 s, ... up to a day.
    static std::chrono::nanoseconds waitAfter(int wrongCodes);

    std::size_t trackedAddressCount() const { return std::size_t(m_addresses.size()); }

private:
    struct Address {
        int wrongCodes = 0;
        std::chrono::nanoseconds lastWrong{};
    };
    void dropOldWrongCodes(std::chrono::nanoseconds now);
    void makeRoom();

    QHash<QString, Address> m_addresses;
    // When each wrong code of the last window came, oldest first.
    std::deque<std::chrono::nanoseconds> m_recentWrongCodes;
};

}  // namespace tavelo
