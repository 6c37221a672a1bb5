#pragma once

#include <QtGlobal>
#include <atomic>
#include <chrono>

namespace tavelo {

// Time as the system's logic needs it, injected so tests can set it.
// - wall time: milliseconds since 1970, for time stamps that leave the process;
// - monotonic time: a steady count since an arbitrary start, for every duration and timeout, so a wall
//   clock step never releases or keeps held input.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 millisecondsSince1970() const = 0;
    virtual std::chrono::nanoseconds monotonicNow() const = 0;
};

class SystemClock final : public Clock {
public:
    qint64 millisecondsSince1970() const override;
    std::chrono::nanoseconds monotonicNow() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(qint64 wallMilliseconds = 1'700'000'000'000, std::chrono::nanoseconds monotonic = {})
        : m_wall(wallMilliseconds), m_monotonic(monotonic.count()) {}
    qint64 millisecondsSince1970() const override { return m_wall.load(); }
    std::chrono::nanoseconds monotonicNow() const override {
        return std::chrono::nanoseconds(m_monotonic.load());
    }

    // Moves both clocks forward together. Atomic, because the code under test reads the clock from its
    // own threads while a test moves it.
    void advance(std::chrono::nanoseconds step) {
        m_monotonic += step.count();
        m_wall += std::chrono::duration_cast<std::chrono::milliseconds>(step).count();
    }
    // Steps the wall clock alone, as a time-zone or NTP change would.
    void setWall(qint64 wallMilliseconds) { m_wall = wallMilliseconds; }

private:
    std::atomic<qint64> m_wall;
    std::atomic<std::chrono::nanoseconds::rep> m_monotonic;
};

}  // namespace tavelo
