#pragma once

#include <algorithm>
#include <chrono>

namespace tavelo {

// How many messages a sender may have handled: `burst` at once, then `perSecond` more for every second
// that passes (never more than `burst` saved up). Times are monotonic.
class MessageBudget {
public:
    MessageBudget(int burst, int perSecond, std::chrono::nanoseconds now)
        : m_burst(burst), m_perSecond(perSecond), m_available(burst), m_last(now) {}

    // Spends one message when the budget allows it now.
    bool take(std::chrono::nanoseconds now) {
        if (!canTake(now))
            return false;
        m_available -= 1.0;
        return true;
    }

    // Whether one message could be spent now, without spending it.
    bool canTake(std::chrono::nanoseconds now) {
        earn(now);
        return m_available >= 1.0;
    }

    // Whether the whole burst is saved up again: the sender has been quiet long enough that the budget
    // holds nothing a fresh one would not.
    bool isFull(std::chrono::nanoseconds now) {
        earn(now);
        return m_available >= m_burst;
    }

private:
    void earn(std::chrono::nanoseconds now) {
        if (now <= m_last)
            return;
        const double seconds = std::chrono::duration<double>(now - m_last).count();
        m_available = std::min<double>(m_burst, m_available + seconds * m_perSecond);
        m_last = now;
    }

    int m_burst;
    int m_perSecond;
    double m_available;
    std::chrono::nanoseconds m_last;
};

}  // namespace tavelo
