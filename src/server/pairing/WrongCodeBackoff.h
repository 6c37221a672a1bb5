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
// reached, is refused unread; it neither counts nor lengthens the wait.
//
// What that allows a guesser, with six-digit codes (a million) that do not change:
// - one address: its k-th code is compared no sooner than 2^(k-1) - 1 s after its first, so at most 17 in
//   any 24 hours (the 17th at 65,535 s, the 18th not before 131,071 s), then one a day;
// - every address of a /24 (254): at most 254 x 17 = 4,318 codes a day, a chance of 0.43% a day, below the
//   ceiling, which such a guesser therefore never reaches, so the user can still pair;
// - any number of addresses: the ceiling, 5,000 a day, a chance of 0.5% a day.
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
    // A /24 holds 254 hosts, each allowed at most 17 wrong codes in a window; the ceiling must stay above
    // what they can try together, or such a guesser could keep the user from pairing.
    static_assert(254 * 17 < kMaxWrongCodesInWindow && 254 < kMaxTrackedAddresses);

    // Whether a code from `host` (as the transport names it when the connection opens) is compared at `now`.
    Verdict check(const QString& host, std::chrono::nanoseconds now);
    // A code from `host` was compared and was wrong.
    void noteWrongCode(const QString& host, std::chrono::nanoseconds now);
    // `host` paired with the code: its wrong codes were its user's typing.
    void forget(const QString& host);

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
