/*
 * Carries a widget's focus across a hide in one flag, which the next show spends.
 */
#include "editor/canvas/GamepadCanvasFocusKeeper.h"

#include <QWidget>
#include <utility>

namespace tavelo {

void GamepadCanvasFocusKeeper::hide() {
    // Asked before hiding takes the focus away; a repeated hide keeps the earlier answer.
    m_hadFocus = m_hadFocus || m_widget->hasFocus();
    m_widget->hide();
}

void GamepadCanvasFocusKeeper::show() {
    m_widget->show();
    if (std::exchange(m_hadFocus, false))
        m_widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace tavelo
