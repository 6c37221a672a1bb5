#pragma once

#include <chrono>

namespace tavelo {

// How long a settings write that failed waits before it is tried again. A full disk or a folder that cannot
// be written often comes right within seconds (a download ends, the user deletes a file), so the first try
// comes soon; each failure in a row doubles the wait up to half a minute, so a disk that stays full costs a
// few writes a minute and the edit still lands soon after space is back.
class WriteRetryBackoff {
public:
    static constexpr std::chrono::milliseconds firstDelay{2000};
    static constexpr std::chrono::milliseconds longestDelay{30000};

    // A try failed: the wait before the next one, longer than the one before it (up to `longestDelay`).
    std::chrono::milliseconds delayAfterFailure();
    // Everything was stored: the next failure waits `firstDelay` again.
    void reset() { m_doublings = 0; }

private:
    int m_doublings = 0;
};

}  // namespace tavelo
