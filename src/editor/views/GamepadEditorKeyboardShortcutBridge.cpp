/*
 * Turns key presses anywhere in the application into editor commands or canvas tool choices. A
 * filter on the application object drops presses that belong to another window, a hidden view or a
 * text being edited, then tries the rest as a command first and as a tool key second. The
 * handler's answer becomes the filter's result, so true stops the key and false lets it travel on.
 */
#include "editor/views/GamepadEditorKeyboardShortcutBridge.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include "design/widgets/GeistSegmentedControl.h"
#include "editor/GamepadCanvasToolKeys.h"
#include "editor/views/GamepadSetupTile.h"
#include "editor/views/GamepadSlider.h"

namespace tavelo {

GamepadEditorKeyboardShortcutBridge::GamepadEditorKeyboardShortcutBridge(QWidget* view, Handler handler,
                                                                         ToolHandler toolHandler,
                                                                         QObject* parent)
    : QObject(parent), m_view(view), m_handler(std::move(handler)), m_toolHandler(std::move(toolHandler)) {
    // Installed on the application, the filter sees a key before the receiving widget does, which
    // is what lets a handler take it away from that widget.
    qApp->installEventFilter(this);
}

GamepadEditorKeyboardShortcutBridge::~GamepadEditorKeyboardShortcutBridge() {
    qApp->removeEventFilter(this);
}

// Climbs from the focus through its parents, since the focus may sit on an inner part of a
// compound editor. A read-only field does not count by itself, but the climb goes on past it. A
// null focus gives false.
bool GamepadEditorKeyboardShortcutBridge::isEditingText(const QWidget* focus) {
    for (const QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        if (const auto* line = qobject_cast<const QLineEdit*>(widget); line && !line->isReadOnly())
            return true;
        if (const auto* text = qobject_cast<const QTextEdit*>(widget); text && !text->isReadOnly())
            return true;
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget); plain && !plain->isReadOnly())
            return true;
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget); spin && !spin->isReadOnly())
            return true;
        if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && combo->isEditable())
            return true;
    }
    return false;
}

bool GamepadEditorKeyboardShortcutBridge::usesArrowKeys(const QWidget* focus) {
    if (!focus)
        return false;
    // Buttons are settled here and never reach the list below: an auto-exclusive one keeps the
    // arrows, while a plain push button leaves them free to nudge.
    if (const auto* button = qobject_cast<const QAbstractButton*>(focus))
        return button->autoExclusive();  // a radio button moves the choice along its group
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
           qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
           qobject_cast<const QComboBox*>(focus) || qobject_cast<const QAbstractSlider*>(focus) ||
           qobject_cast<const QAbstractItemView*>(focus) || qobject_cast<const QTabBar*>(focus) ||
           qobject_cast<const GeistSegmentedControl*>(focus) || qobject_cast<const GamepadSlider*>(focus) ||
           qobject_cast<const GamepadSetupTile*>(focus);
}

bool GamepadEditorKeyboardShortcutBridge::eventFilter(QObject* watched, QEvent* event) {
    // The view is held by a QPointer, so it reads as null once destroyed. An empty command handler
    // switches off the tool keys too.
    if (event->type() != QEvent::KeyPress || !m_view || !m_handler)
        return false;
    QWidget* window = m_view->window();
    if (!m_view->isVisible() || QApplication::activeWindow() != window)
        return false;
    // A key press travels from the focus widget up to its window, passing this filter at each step: it is
    // decided once, at its first receiver.
    QWidget* focus = QApplication::focusWidget();
    // Without a focus widget the window itself receives the key, so shortcuts still work when
    // nothing is focused.
    QWidget* firstReceiver = focus ? focus : window;
    if (watched != firstReceiver || firstReceiver->window() != window || isEditingText(focus))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<GamepadEditorKeyboardCommand> command =
        GamepadEditorKeyboardCommand::fromKeyPress(key->key(), key->modifiers(), key->isAutoRepeat());
    // Tool keys are looked up only when the press is no command. Without a tool handler the key
    // simply goes on.
    if (!command) {
        const std::optional<GamepadCanvasTool> tool = canvasToolForKeyPress(key->key(), key->modifiers());
        return tool && m_toolHandler && m_toolHandler(*tool);
    }
    // The arrows go to a widget that uses them (a setup row moves between the rows, a segmented control
    // along its choices), and to any widget beside the editor, the window's page list among them.
    if (command->kind == GamepadEditorKeyboardCommand::Kind::nudge && focus &&
        (usesArrowKeys(focus) || !m_view->isAncestorOf(focus)))
        return false;
    return m_handler(*command);
}

}  // namespace tavelo
