/*
 * Decides whether a pairing code is compared, from two records: wrong codes per address, and the
 * times of recent wrong codes from all addresses. check reads both and counts nothing; the caller
 * reports a wrong code through noteWrongCode, which feeds both. forget clears only the address
 * record, so the ceiling still counts its wrong codes.
 */
#include "server/pairing/WrongCodeBackoff.h"

#include <algorithm>

namespace tavelo {

std::chrono::nanoseconds WrongCodeBackoff::waitAfter(int wrongCodes) {
    if (wrongCodes <= 0)
        return {};
    // 2^17 s is more than a day already; the cap keeps the shift small.
    const int doublings = std::min(wrongCodes - 1, 20);
    // The 1st wrong code gives 1 s, the 5th 16 s, the 17th 65,536 s; the 18th would give 131,072 s
    // and is cut to 86,400 s.
    return std::min<std::chrono::nanoseconds>(kFirstWait * (std::int64_t(1) << doublings), kLongestWait);
}

WrongCodeBackoff::Verdict WrongCodeBackoff::check(const QString& host, std::chrono::nanoseconds now) {
    const auto found = m_addresses.constFind(host);
    if (found != m_addresses.constEnd() && now - found->lastWrong < waitAfter(found->wrongCodes))
        return Verdict::addressWaits;
    return ceilingReached(now) ? Verdict::ceilingReached : Verdict::compare;
}

bool WrongCodeBackoff::ceilingReached(std::chrono::nanoseconds now) {
    dropOldWrongCodes(now);
    return m_recentWrongCodes.size() >= kMaxWrongCodesInWindow;
}

void WrongCodeBackoff::noteWrongCode(const QString& host, std::chrono::nanoseconds now) {
    dropOldWrongCodes(now);
    m_recentWrongCodes.push_back(now);
    auto found = m_addresses.find(host);
    if (found == m_addresses.end()) {
        // Room is made before inserting, so the new address cannot be the one dropped.
        if (std::size_t(m_addresses.size()) >= kMaxTrackedAddresses)
            makeRoom();
        found = m_addresses.insert(host, Address{});
    }
    ++found->wrongCodes;
    found->lastWrong = now;
}

void WrongCodeBackoff::forget(const QString& host) {
    m_addresses.remove(host);
}

void WrongCodeBackoff::dropOldWrongCodes(std::chrono::nanoseconds now) {
    // Times are in order, so the first one still inside the window ends the search.
    while (!m_recentWrongCodes.empty() && now - m_recentWrongCodes.front() >= kCeilingWindow)
        m_recentWrongCodes.pop_front();
}

void WrongCodeBackoff::makeRoom() {
    // The address that guessed least loses least by starting afresh; a busy guesser keeps its wait.
    auto chosen = m_addresses.begin();
    for (auto it = m_addresses.begin(); it != m_addresses.end(); ++it) {
        if (it->wrongCodes < chosen->wrongCodes ||
            (it->wrongCodes == chosen->wrongCodes && it->lastWrong < chosen->lastWrong)) {
            chosen = it;
        }
    }
    if (chosen != m_addresses.end())
        m_addresses.erase(chosen);
}

}  // namespace tavelo
