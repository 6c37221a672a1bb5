#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

// One control taking part in an arrow-key nudge, as it was when the nudge began; canvas points.
struct GamepadControlNudgeSnapshot {
    GamepadControlIdentity identity = GamepadControlIdentity::builtin(GameButton::up);
    QPointF startCenter;
    QSizeF size;

    QRectF frame() const { return QRectF(startCenter - QPointF(size.width() / 2, size.height() / 2), size); }

    friend bool operator==(const GamepadControlNudgeSnapshot&, const GamepadControlNudgeSnapshot&) = default;
};

}  // namespace tavelo
