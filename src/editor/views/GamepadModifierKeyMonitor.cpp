/*
 * Watches the application's key events through a filter on `qApp` and reduces them to two
 * remembered flags. The constructor installs the filter and seeds the flags from the keyboard;
 * later presses and releases go through `apply`.
 */
#include "editor/views/GamepadModifierKeyMonitor.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "design/widgets/GeistHeldModifiers.h"

namespace tavelo {

GamepadModifierKeyMonitor::GamepadModifierKeyMonitor(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    apply(QGuiApplication::queryKeyboardModifiers());
}

GamepadModifierKeyMonitor::~GamepadModifierKeyMonitor() {
    qApp->removeEventFilter(this);
}

void GamepadModifierKeyMonitor::apply(Qt::KeyboardModifiers modifiers) {
    const bool option = modifiers.testFlag(Qt::AltModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // The flag is stored before its signal goes out, so a slot that asks the monitor reads the new
    // state.
    if (std::exchange(m_option, option) != option)
        emit optionPressedChanged(option);
    if (std::exchange(m_shift, shift) != shift)
        emit shiftPressedChanged(shift);
}

bool GamepadModifierKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    // Window-level deliveries only: the same key event reaches each widget up the parent chain too.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        watched->isWindowType()) {
        apply(heldModifiersAfter(*static_cast<QKeyEvent*>(event)));
    }
    // The monitor only observes: returning true would keep the keys from their widgets.
    return false;
}

}  // namespace tavelo
