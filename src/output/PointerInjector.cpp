/*
 * Filters pointer moves, buttons and scrolling before handing them to the poster. Whether posting
 * is allowed is cached in m_trusted, which is refreshed on construction, by setPoster and on
 * request; the posting methods read that cache, so a change in the poster's availability goes
 * unnoticed until the next refresh.
 */
#include "output/PointerInjector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavelo {

PointerInjector::PointerInjector(std::shared_ptr<InputEventPoster> poster) : m_poster(std::move(poster)) {
    refreshAccessibilityTrust();
}

bool PointerInjector::refreshAccessibilityTrust() {
    // A null poster yields false, so m_trusted being true implies a poster exists; the posting
    // methods rely on this when they dereference it.
    m_trusted = m_poster && m_poster->isAvailable();
    return m_trusted;
}

void PointerInjector::setPoster(std::shared_ptr<InputEventPoster> poster) {
    m_poster = std::move(poster);
    refreshAccessibilityTrust();
}

void PointerInjector::postButton(ControllerPointerButton button, bool down) {
    if (!m_trusted)
        return;
    m_poster->postButton(button, down);
}

void PointerInjector::moveBy(double dx, double dy) {
    const auto bounded = [](double value) {
        // The finite test must come first: std::clamp would let NaN through and turn infinity into
        // a full-size move.
        return std::isfinite(value) ? std::clamp(value, -maximumMove, maximumMove) : 0.0;
    };
    dx = bounded(dx);
    dy = bounded(dy);
    if (!m_trusted)
        return;
    if (std::abs(dx) < minimumMove && std::abs(dy) < minimumMove)
        return;
    m_poster->moveBy(dx, dy);
}

void PointerInjector::postScrollWheel(qint32 vertical, qint32 horizontal) {
    if (!m_trusted)
        return;
    // Clamping before the multiplication keeps it from overflowing: at most 1000 * 12 = 12000
    // either way.
    vertical = std::clamp(vertical, -maximumScrollUnits, maximumScrollUnits);
    horizontal = std::clamp(horizontal, -maximumScrollUnits, maximumScrollUnits);
    if (vertical == 0 && horizontal == 0)
        return;
    // The amounts follow the system's wheel convention (horizontal positive is left); Linux counts right.
    m_poster->scroll(vertical * hiResPerScrollUnit, -horizontal * hiResPerScrollUnit);
}

qint32 PointerInjector::scrollAmount(double value) {
    constexpr double low = double(std::numeric_limits<qint32>::min());
    constexpr double high = double(std::numeric_limits<qint32>::max());
    if (!std::isfinite(value))
        return 0;
    if (value <= low)
        return std::numeric_limits<qint32>::min();
    if (value > high)
        return std::numeric_limits<qint32>::max();
    // Small deltas still scroll: 0.3 gives 1, where plain rounding would give 0.
    if (std::abs(value) < 1) {
        if (std::abs(value) < 0.05)
            return 0;
        return value > 0 ? 1 : -1;
    }
    // std::round rounds halves away from zero; the result fits after the checks above.
    return qint32(std::clamp(std::round(value), low, high));
}

}  // namespace tavelo
