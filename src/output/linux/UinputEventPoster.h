#pragma once

#include <memory>
#include <span>

#include "output/InputEventPoster.h"
#include "output/linux/InputEventWriter.h"
#include "output/linux/PointerMotionRemainder.h"
#include "output/linux/UinputDevice.h"
#include "output/linux/WheelNotchAccumulator.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// Posts through two uinput devices: a keyboard that declares every key the Mac key table maps to, and a
// separate relative pointer (left, right and middle buttons; X/Y motion; vertical and horizontal wheels in
// notches and in high-resolution units). Desktops treat a device with both keys and motion oddly, so the two
// are never combined.
class UinputEventPoster final : public InputEventPoster {
public:
    static constexpr quint16 keyboardProduct = 0x5159;
    static constexpr quint16 pointerProduct = 0x515A;

    // Creates both devices through /dev/uinput (or `path`).
    static Result<std::unique_ptr<UinputEventPoster>> create(const char* path = UinputDevice::defaultPath);
    // Writes to two already open descriptors without owning them; tests pass pipe ends.
    UinputEventPoster(int keyboardFd, int pointerFd);

    // The codes each device declares; nothing else is ever written to it.
    static std::span<const quint16> keyboardKeys();
    static std::span<const quint16> pointerButtons();
    static std::span<const quint16> pointerAxes();

    QString name() const override { return QStringLiteral("uinput"); }
    bool isAvailable() const override { return true; }
    void postKeyActions(std::span<const KeyAction> actions) override;
    void moveBy(double dx, double dy) override;
    void postButton(ControllerPointerButton button, bool down) override;
    void scroll(qint32 verticalHiRes, qint32 horizontalHiRes) override;

    // For benchmarks: the writers, to measure building events without the write system call.
    InputEventWriter& keyboardWriter() { return m_keyboard; }
    InputEventWriter& pointerWriter() { return m_pointer; }

private:
    UinputEventPoster(std::unique_ptr<UinputDevice> keyboard, std::unique_ptr<UinputDevice> pointer);

    std::unique_ptr<UinputDevice> m_keyboardDevice;
    std::unique_ptr<UinputDevice> m_pointerDevice;
    InputEventWriter m_keyboard;
    InputEventWriter m_pointer;
    PointerMotionRemainder m_motion;
    WheelNotchAccumulator m_verticalNotches;
    WheelNotchAccumulator m_horizontalNotches;
};

}  // namespace tavelo
