#include "editor/views/GamepadModifierKeyMonitor.h"

#include <QGuiApplication>
#include <QKeyEvent>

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
    if (std::exchange(m_option, option) != option)
        emit optionPressedChanged(option);
    if (std::exchange(m_shift, shift) != shift)
        emit shiftPressedChanged(shift);
}

bool GamepadModifierKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    // Window-level deliveries only: the same key event reaches each widget up the parent chain too.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers modifiers = key->modifiers();
        // The event of a modifier key itself may or may not carry its own flag, depending on the platform.
        const bool pressed = event->type() == QEvent::KeyPress;
        if (key->key() == Qt::Key_Alt)
            modifiers.setFlag(Qt::AltModifier, pressed);
        if (key->key() == Qt::Key_Shift)
            modifiers.setFlag(Qt::ShiftModifier, pressed);
        apply(modifiers);
    }
    return false;
}

}  // namespace tavelo
