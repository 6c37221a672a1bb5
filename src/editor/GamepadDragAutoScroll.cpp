#include "editor/GamepadDragAutoScroll.h"

#include <algorithm>
#include <cmath>

namespace tavelo {

double GamepadDragAutoScroll::speed(double position, double extent) {
    if (!(extent > 0) || !std::isfinite(position))
        return 0;
    const double band = std::min(edgeBand, extent / 4);
    const auto along = [band](double distance) {
        // 0 at the band's inner end, 1 on the edge and beyond it.
        const double closeness = std::clamp(1 - distance / band, 0.0, 1.0);
        return slowestSpeed + (fastestSpeed - slowestSpeed) * closeness;
    };
    if (position < band)
        return -along(position);
    if (position > extent - band)
        return along(extent - position);
    return 0;
}

void GamepadDragAutoScroll::pointerMoved(double position, double extent, std::chrono::nanoseconds now) {
    const double next = speed(position, extent);
    if (next == 0) {
        stop();
        return;
    }
    // A move only changes the speed; the time already passed is scrolled at the speed it passed at.
    if (!m_last)
        m_last = now;
    if ((next < 0) != (m_speed < 0))
        m_carry = 0;
    m_speed = next;
}

void GamepadDragAutoScroll::stop() {
    m_speed = 0;
    m_carry = 0;
    m_last.reset();
}

int GamepadDragAutoScroll::step(std::chrono::nanoseconds now) {
    if (m_speed == 0 || !m_last)
        return 0;
    const std::chrono::nanoseconds elapsed =
        std::clamp(now - *m_last, std::chrono::nanoseconds::zero(), std::chrono::nanoseconds(longestStep));
    m_last = now;
    const double distance = m_carry + m_speed * std::chrono::duration<double>(elapsed).count();
    const double whole = std::trunc(distance);
    m_carry = distance - whole;
    return int(whole);
}

}  // namespace tavelo
