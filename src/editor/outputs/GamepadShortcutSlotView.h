#pragma once

#include <QWidget>
#include <functional>

#include "protocol/GameButton.h"

namespace tavelo {

// The host's view of one shortcut slot (this computer's shortcut and gamepad output of a button), which
// the output editors show under a shape, a trigger's digital shortcut and each joystick direction. It
// follows another slot through `setButton` instead of being built anew.
class GamepadShortcutSlotView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual GameButton button() const = 0;
    virtual void setButton(GameButton button) = 0;
};

// Makes the host's view for a slot; an editor without one shows no shortcut views.
using GamepadShortcutSlotViewFactory = std::function<GamepadShortcutSlotView*(GameButton, QWidget* parent)>;

}  // namespace tavelo
