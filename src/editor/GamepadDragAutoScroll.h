#pragma once

#include <chrono>
#include <optional>

namespace tavelo {

// A list scrolls by itself while something dragged over it rests near its start or end edge, as list
// views do: toward that edge, slowly at the inner end of the edge band and faster the nearer the pointer
// is, at full speed on the edge and past it. Positions and lengths are in points along the list's axis,
// measured in its visible part (0 at the start edge). It holds no timer: the view's timer passes the
// monotonic time to `step` and scrolls by what it returns.
class GamepadDragAutoScroll {
public:
    // Depth of the band along each edge in which the list scrolls; a short list uses a quarter of its
    // length instead, so its middle never scrolls.
    static constexpr double edgeBand = 40;
    // Points per second at the band's inner end and at the edge.
    static constexpr double slowestSpeed = 80;
    static constexpr double fastestSpeed = 1200;
    // A late timer scrolls at most this much time's worth at once, so a stalled event loop causes no jump.
    static constexpr std::chrono::milliseconds longestStep{100};

    // Points per second for a pointer at `position` over a visible part `extent` points long: negative
    // toward the start, positive toward the end, zero away from both edges.
    static double speed(double position, double extent);

    // The dragged pointer moved to `position` (or entered) at monotonic time `now`.
    void pointerMoved(double position, double extent, std::chrono::nanoseconds now);
    // The drag left the list or ended.
    void stop();
    bool isScrolling() const { return m_speed != 0; }
    double currentSpeed() const { return m_speed; }

    // Whole points to scroll since the previous step or move (negative toward the start); the fraction
    // is carried to the next step.
    int step(std::chrono::nanoseconds now);

private:
    double m_speed = 0;
    double m_carry = 0;
    std::optional<std::chrono::nanoseconds> m_last;
};

}  // namespace tavelo
