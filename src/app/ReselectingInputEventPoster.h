#pragma once

#include <QMutex>
#include <functional>
#include <memory>

#include "output/InputEventPoster.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The keyboard and pointer back-end, chosen again whenever it is asked whether it can post while it has
// none. Access granted after start-up (the udev rule, a loaded module) then takes effect at the next
// re-check instead of at the next launch. Posting without a back-end does nothing.
class ReselectingInputEventPoster final : public InputEventPoster {
public:
    using Selector = std::function<Result<std::shared_ptr<InputEventPoster>>()>;

    explicit ReselectingInputEventPoster(Selector select);

    // Why the last selection found no back-end; empty once one was found.
    QString lastError() const;

    QString name() const override;
    bool isAvailable() const override;
    void postKeyActions(std::span<const KeyAction> actions) override;
    void moveBy(double dx, double dy) override;
    void postButton(ControllerPointerButton button, bool down) override;
    void scroll(qint32 verticalHiRes, qint32 horizontalHiRes) override;

private:
    std::shared_ptr<InputEventPoster> current() const;

    Selector m_select;
    mutable QMutex m_mutex;
    mutable std::shared_ptr<InputEventPoster> m_current;
    mutable QString m_lastError;
};

}  // namespace tavelo
