#pragma once

#include <QString>
#include <memory>

#include "output/InputEventPoster.h"
#include "output/linux/PointerMotionRemainder.h"
#include "output/linux/WheelNotchAccumulator.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// Posts through the XTest extension of an X display, for desktops where /dev/uinput cannot be opened. Key
// codes are the Linux ones plus 8 (the X server's evdev key codes); motion is applied to the current pointer
// position and kept inside the screen; the wheel is buttons 4 to 7, one click per whole notch.
class XTestEventPoster final : public InputEventPoster {
public:
    // Opens `displayName`, or $DISPLAY when empty, and checks that XTest is there. `reachesEveryApplication`
    // is false in a Wayland session, where the display is XWayland's.
    static Result<std::unique_ptr<XTestEventPoster>> create(const QString& displayName = {},
                                                            bool reachesEveryApplication = true);
    ~XTestEventPoster() override;
    XTestEventPoster(const XTestEventPoster&) = delete;
    XTestEventPoster& operator=(const XTestEventPoster&) = delete;

    QString name() const override { return QStringLiteral("XTest"); }
    bool isAvailable() const override { return true; }
    bool reachesEveryApplication() const override { return m_reachesEveryApplication; }
    void postKeyActions(std::span<const KeyAction> actions) override;
    void moveBy(double dx, double dy) override;
    void postButton(ControllerPointerButton button, bool down) override;
    void scroll(qint32 verticalHiRes, qint32 horizontalHiRes) override;

private:
    struct Connection;
    XTestEventPoster(std::unique_ptr<Connection> connection, bool reachesEveryApplication);
    void clickWheel(unsigned int button, qint32 count);

    std::unique_ptr<Connection> m_connection;
    bool m_reachesEveryApplication = true;
    PointerMotionRemainder m_motion;
    WheelNotchAccumulator m_verticalNotches;
    WheelNotchAccumulator m_horizontalNotches;
};

}  // namespace tavelo
