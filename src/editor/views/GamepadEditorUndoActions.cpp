#include "editor/views/GamepadEditorUndoActions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "editor/GamepadEditorUndoStack.h"
#include "editor/views/GamepadEditorKeyboardShortcutBridge.h"

namespace tavelo {

GamepadEditorUndoActions::GamepadEditorUndoActions(GamepadEditorUndoStack& history, QWidget* window)
    : QObject(window)
    , m_window(window)
    // The stack keeps their texts and enabled states current: "Undo %1" and "Redo %1" with the step's
    // name, and the plain words when there is no step.
    , m_undo(history.stack().createUndoAction(this))
    , m_redo(history.stack().createRedoAction(this)) {
    // Set here rather than from the platform's key bindings, which differ between desktops.
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    window->addAction(m_undo);
    window->addAction(m_redo);
    qApp->installEventFilter(this);
}

GamepadEditorUndoActions::~GamepadEditorUndoActions() {
    qApp->removeEventFilter(this);
}

bool GamepadEditorUndoActions::eventFilter(QObject* watched, QEvent* event) {
    // Before a key becomes a shortcut, the focused widget is asked whether it wants the key itself. A
    // text field being edited is given the undo and redo keys here even where its own key bindings do
    // not name them, so they never reach the window's history while text is typed.
    if (event->type() != QEvent::ShortcutOverride || !m_window)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (watched != focus || focus->window() != m_window ||
        !GamepadEditorKeyboardShortcutBridge::isEditingText(focus)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : {m_undo, m_redo}) {
        if (action->shortcuts().contains(pressed)) {
            key->accept();
            break;
        }
    }
    return false;
}

}  // namespace tavelo
