/*
 * Reads system_clock, cut to whole milliseconds, and steady_clock, in nanoseconds, whose epoch has
 * no relation to 1970.
 */
#include "protocol/coding/Clock.h"

namespace tavelo {

qint64 SystemClock::millisecondsSince1970() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::chrono::nanoseconds SystemClock::monotonicNow() const {
    return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace tavelo
