/*
 * Turns key, motion, button and scroll requests into evdev events on two writers, one for the
 * keyboard and one for the pointer. Each posting method appends its events and flushes them as one
 * report, or returns without a flush when there is nothing to send. The notch counters keep their
 * remainder between calls, so what scroll() sends depends on the calls before it.
 */
#include "output/linux/UinputEventPoster.h"

#include <linux/input.h>

#include <algorithm>
#include <array>

#include "output/linux/EvdevKeyTable.h"

namespace tavelo {

namespace {

// Codes used by buttonCode(), moveBy() and scroll() must appear in these two arrays, which
// create() declares for the pointer. The kernel drops events whose code the device has not
// declared.
constexpr std::array<quint16, 3> buttons{BTN_LEFT, BTN_RIGHT, BTN_MIDDLE};
constexpr std::array<quint16, 6> axes{
    REL_X, REL_Y, REL_HWHEEL, REL_WHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES};

quint16 buttonCode(ControllerPointerButton button) {
    switch (button) {
        case ControllerPointerButton::left:
            return BTN_LEFT;
        case ControllerPointerButton::right:
            return BTN_RIGHT;
        case ControllerPointerButton::middle:
            return BTN_MIDDLE;
    }
    // A value not handled above counts as the left button.
    return BTN_LEFT;
}

}  // namespace

Result<std::unique_ptr<UinputEventPoster>> UinputEventPoster::create(const char* path) {
    auto keyboard = UinputDevice::create(
        {QStringLiteral("Tavelo Virtual Keyboard"), keyboardProduct, keyboardKeys(), {}, false}, path);
    if (!keyboard)
        return fail(keyboard.error());
    // If this fails, returning destroys `keyboard` and so removes the device just created. The
    // caller gets both devices or neither.
    auto pointer = UinputDevice::create(
        {QStringLiteral("Tavelo Virtual Pointer"), pointerProduct, pointerButtons(), pointerAxes(), true},
        path);
    if (!pointer)
        return fail(pointer.error());
    return std::unique_ptr<UinputEventPoster>(
        new UinputEventPoster(std::move(keyboard).value(), std::move(pointer).value()));
}

// Both device pointers stay null here, so the caller must keep the descriptors open while the
// poster is in use.
UinputEventPoster::UinputEventPoster(int keyboardFd, int pointerFd)
    : m_keyboard(keyboardFd), m_pointer(pointerFd) {}

// The descriptors are read from the members because the parameters have already been moved from.
// This relies on the device members being declared before the writers; that order also destroys
// the writers first.
UinputEventPoster::UinputEventPoster(std::unique_ptr<UinputDevice> keyboard,
                                     std::unique_ptr<UinputDevice> pointer)
    : m_keyboardDevice(std::move(keyboard))
    , m_pointerDevice(std::move(pointer))
    , m_keyboard(m_keyboardDevice->fd())
    , m_pointer(m_pointerDevice->fd()) {}

std::span<const quint16> UinputEventPoster::keyboardKeys() {
    return declaredEvdevKeyCodes();
}
std::span<const quint16> UinputEventPoster::pointerButtons() {
    return buttons;
}
std::span<const quint16> UinputEventPoster::pointerAxes() {
    return axes;
}

void UinputEventPoster::postKeyActions(std::span<const KeyAction> actions) {
    const auto declared = keyboardKeys();
    for (const KeyAction& action : actions) {
        // Skips an undeclared code but still sends the rest of the batch. The binary search needs
        // declaredEvdevKeyCodes() in ascending order; otherwise declared keys could be dropped
        // silently.
        if (!std::binary_search(declared.begin(), declared.end(), action.code))
            continue;
        m_keyboard.append(EV_KEY, action.code, action.down ? 1 : 0);
    }
    if (m_keyboard.pendingCount() > 0)
        m_keyboard.flushReport();
}

void UinputEventPoster::moveBy(double dx, double dy) {
    const auto [x, y] = m_motion.take(dx, dy);
    if (x == 0 && y == 0)
        return;
    // Both axes share one report, so a diagonal step reaches readers as a single movement.
    if (x != 0)
        m_pointer.append(EV_REL, REL_X, x);
    if (y != 0)
        m_pointer.append(EV_REL, REL_Y, y);
    m_pointer.flushReport();
}

void UinputEventPoster::postButton(ControllerPointerButton button, bool down) {
    m_pointer.append(EV_KEY, buttonCode(button), down ? 1 : 0);
    m_pointer.flushReport();
}

void UinputEventPoster::scroll(qint32 verticalHiRes, qint32 horizontalHiRes) {
    if (verticalHiRes == 0 && horizontalHiRes == 0)
        return;
    // Readers that understand high resolution use the *_HI_RES axes and ignore the notch axes; older readers
    // see a notch each time 120 units have built up in one direction.
    if (verticalHiRes != 0) {
        m_pointer.append(EV_REL, REL_WHEEL_HI_RES, verticalHiRes);
        // Three calls of 50 units bring the count to 50, 100 and 150: the third sends one notch
        // and keeps 30. A following -10 discards those 30 and starts again at -10.
        if (const qint32 notches = m_verticalNotches.add(verticalHiRes))
            m_pointer.append(EV_REL, REL_WHEEL, notches);
    }
    if (horizontalHiRes != 0) {
        m_pointer.append(EV_REL, REL_HWHEEL_HI_RES, horizontalHiRes);
        if (const qint32 notches = m_horizontalNotches.add(horizontalHiRes))
            m_pointer.append(EV_REL, REL_HWHEEL, notches);
    }
    m_pointer.flushReport();
}

}  // namespace tavelo
