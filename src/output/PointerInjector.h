#pragma once

#include <memory>

#include "output/InputEventPoster.h"

namespace tavelo {

// Moves the pointer, presses its buttons and posts scroll-wheel events through an InputEventPoster.
// Nothing is posted while `cachedAccessibilityTrusted` is false (see KeyboardInjector). Runs on one thread
// (the server's network queue); holds no lock.
class PointerInjector {
public:
    // Moves smaller than this on both axes are ignored (pixels).
    static constexpr double minimumMove = 0.01;
    // Bound for one move on each axis (pixels), so absurd deltas from the phone cannot overflow a device
    // field; far larger than any screen.
    static constexpr double maximumMove = 16384;
    // High-resolution wheel units per scroll amount unit: 12, so ten units make one 120-unit notch.
    static constexpr qint32 hiResPerScrollUnit = 12;
    // Bound for one scroll event: 100 notches per axis.
    static constexpr qint32 maximumScrollUnits = 1000;

    // A null poster means no back-end could be opened: nothing is ever posted.
    explicit PointerInjector(std::shared_ptr<InputEventPoster> poster);

    // One press or release of a button at the current pointer position.
    void postButton(ControllerPointerButton button, bool down);
    // Moves by (dx, dy) pixels, right and down positive. Ignored unless |dx| or |dy| is at least 0.01;
    // non-finite components count as 0 and each axis is bounded by maximumMove.
    void moveBy(double dx, double dy);
    // One scroll-wheel event of whole scroll amounts (see scrollAmount): vertical positive scrolls up,
    // horizontal positive scrolls left. Each unit is 12 high-resolution units (a tenth of a notch); each
    // axis is bounded by maximumScrollUnits.
    void postScrollWheel(qint32 vertical, qint32 horizontal);

    // Whole scroll amount for one delta component: 0 when not finite or |v| < 0.05, then ±1 up to |v| < 1,
    // else v rounded half away from zero, saturated to the signed 32-bit range.
    static qint32 scrollAmount(double value);

    bool cachedAccessibilityTrusted() const { return m_trusted; }
    bool refreshAccessibilityTrust();
    const std::shared_ptr<InputEventPoster>& poster() const { return m_poster; }
    // Switches to a back-end found by a later check and refreshes the trust.
    void setPoster(std::shared_ptr<InputEventPoster> poster);

private:
    std::shared_ptr<InputEventPoster> m_poster;
    bool m_trusted = false;
};

}  // namespace tavelo
