#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace tavelo {

class GamepadEditorUndoStack;

// The Undo and Redo actions of one window over its undo history: "Undo <step>" and "Redo <step>" named
// after the step they would take back or make again, plain "Undo" and "Redo" and disabled when there is
// none. Their keys (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y) act wherever the window's keyboard focus is, except
// in a text field being edited, which keeps them for its own undo.
class GamepadEditorUndoActions final : public QObject {
    Q_OBJECT

public:
    // The actions are added to `window`, so their keys work on every page it shows.
    GamepadEditorUndoActions(GamepadEditorUndoStack& history, QWidget* window);
    ~GamepadEditorUndoActions() override;

    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QAction* m_undo;
    QAction* m_redo;
};

}  // namespace tavelo
