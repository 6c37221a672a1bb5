#pragma once

#include <QMutex>
#include <functional>
#include <memory>
#include <set>

#include "output/InputEventPoster.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The keyboard and pointer back-end, chosen again whenever it is asked whether it can post while it has
// none. Access granted after start-up (the udev rule, a loaded module) then takes effect at the next
// re-check instead of at the next launch. Posting without a back-end does nothing.
//
// While the back-end reaches only some applications (XTest in a Wayland session), each re-check also
// tries `upgrade`, which gives only a back-end that reaches every application; on success the keys and
// buttons still held through the old back-end are released there first, so none stays down.
class ReselectingInputEventPoster final : public InputEventPoster {
public:
    using Selector = std::function<Result<std::shared_ptr<InputEventPoster>>()>;

    explicit ReselectingInputEventPoster(Selector select, Selector upgrade = {});

    // Why the last selection found no back-end; empty once one was found.
    QString lastError() const;

    QString name() const override;
    bool isAvailable() const override;
    bool reachesEveryApplication() const override;
    void postKeyActions(std::span<const KeyAction> actions) override;
    void moveBy(double dx, double dy) override;
    void postButton(ControllerPointerButton button, bool down) override;
    void scroll(qint32 verticalHiRes, qint32 horizontalHiRes) override;

private:
    std::shared_ptr<InputEventPoster> current() const;
    void releaseHeldLocked() const;

    Selector m_select;
    Selector m_upgrade;
    mutable QMutex m_mutex;
    mutable std::shared_ptr<InputEventPoster> m_current;
    mutable QString m_lastError;
    // What is down through m_current, so a switch can release it.
    mutable std::set<quint16> m_heldKeys;
    mutable std::set<ControllerPointerButton> m_heldButtons;
};

}  // namespace tavelo
