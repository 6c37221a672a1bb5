#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "designer/GamepadCanvasTool.h"
#include "editor/GamepadEditorKeyboardCommand.h"

namespace tavelo {

// Watches the application's key presses and hands the editor's commands (delete, nudge, the canvas tool
// keys) to a handler while the editor's window is the active window and no text is being edited in it;
// the arrows stay with a focused widget that uses them (a segmented control, a slider, a list, a setup
// row), so they nudge only from the canvas or a widget they would do nothing on. A handler that returns
// true consumes the key; otherwise the key goes on as usual. One filter for the whole editor, installed
// while the bridge lives.
class GamepadEditorKeyboardShortcutBridge : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<bool(const GamepadEditorKeyboardCommand&)>;
    // The canvas tool keys (V, R, O); returns whether the key was used.
    using ToolHandler = std::function<bool(GamepadCanvasTool)>;

    GamepadEditorKeyboardShortcutBridge(QWidget* view, Handler handler, ToolHandler toolHandler = {},
                                        QObject* parent = nullptr);
    ~GamepadEditorKeyboardShortcutBridge() override;

    // Whether a text field, text view, spin box or editable combo box has the window's keyboard focus.
    static bool isEditingText(const QWidget* focus);
    // Whether `focus` answers the arrow keys itself: a text cursor, a value, a choice or a list's rows
    // move with them.
    static bool usesArrowKeys(const QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_view;
    Handler m_handler;
    ToolHandler m_toolHandler;
};

}  // namespace tavelo
