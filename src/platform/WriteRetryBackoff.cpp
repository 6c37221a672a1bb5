#include "platform/WriteRetryBackoff.h"

#include <algorithm>

namespace tavelo {

std::chrono::milliseconds WriteRetryBackoff::delayAfterFailure() {
    const std::chrono::milliseconds delay = std::min(firstDelay * (1 << m_doublings), longestDelay);
    // Doubling stops at the longest wait, so the count stays small however long the disk stays full.
    if (delay < longestDelay)
        ++m_doublings;
    return delay;
}

}  // namespace tavelo
