/*
 * Holds one output editor for each kind of control and shows the one that fits the control with
 * the current ID. A new ID goes to all four editors, and then refresh asks currentEditor for the
 * kind, switches visibility and refreshes the chosen editor alone. The document's change signals
 * lead to the same refresh. The kind is looked up each time rather than stored, so a control that
 * changes its kind gets the right editor at the next refresh.
 */
#include "editor/outputs/GamepadElementOutputEditor.h"

#include <QVBoxLayout>

#include "editor/GamepadCustomControlOutputs.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/outputs/GamepadJoystickOutputEditor.h"
#include "editor/outputs/GamepadOutputEditorParts.h"
#include "editor/outputs/GamepadShapeOutputEditor.h"
#include "editor/outputs/GamepadTrackpadOutputEditor.h"
#include "editor/outputs/GamepadTriggerOutputEditor.h"

namespace tavelo {

GamepadElementOutputEditor::GamepadElementOutputEditor(GamepadCustomizationEditor& editor,
                                                       ColorSchemeSource& schemes,
                                                       const GamepadShortcutSlotViewFactory& shortcutViews,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_shape(new GamepadShapeOutputEditor(editor, schemes))
    , m_joystick(new GamepadJoystickOutputEditor(editor, schemes, shortcutViews))
    , m_trigger(new GamepadTriggerOutputEditor(editor, schemes, shortcutViews))
    , m_trackpad(new GamepadTrackpadOutputEditor(editor, schemes)) {
    QVBoxLayout* layout = makeOutputStack(this, 0);
    // The casts give the braced list a single element type, which four different pointer types
    // would not.
    for (QWidget* kindEditor : {static_cast<QWidget*>(m_shape), static_cast<QWidget*>(m_joystick),
                                static_cast<QWidget*>(m_trigger), static_cast<QWidget*>(m_trackpad)}) {
        // An explicit hide keeps the child hidden when its parent is shown, until refresh picks
        // it.
        kindEditor->hide();
        layout->addWidget(kindEditor);
    }
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this,
            &GamepadElementOutputEditor::refresh);
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this,
            &GamepadElementOutputEditor::refresh);
    // Runs the whole path once with a null ID, so one editor is already chosen before the first
    // real control arrives.
    setElementID({});
}

void GamepadElementOutputEditor::setElementID(const QUuid& id) {
    m_id = id;
    // Hidden editors get the ID too: the control's kind can change under the same ID, and refresh
    // then shows another editor without passing the ID again.
    m_shape->setElementID(id);
    m_joystick->setElementID(id);
    m_trigger->setElementID(id);
    m_trackpad->setElementID(id);
    refresh();
}

QWidget* GamepadElementOutputEditor::currentEditor() const {
    // A control without a kind counts as a button, so the result is never null. There is no
    // default label, which lets a compiler point out a kind that has no case.
    switch (customControlKind(m_editor, m_id).value_or(GamepadCustomControlKind::button)) {
        case GamepadCustomControlKind::joystick:
            return m_joystick;
        case GamepadCustomControlKind::trigger:
            return m_trigger;
        case GamepadCustomControlKind::trackpad:
            return m_trackpad;
        case GamepadCustomControlKind::button:
            break;
    }
    return m_shape;
}

void GamepadElementOutputEditor::refresh() {
    QWidget* current = currentEditor();
    for (QWidget* kindEditor : {static_cast<QWidget*>(m_shape), static_cast<QWidget*>(m_joystick),
                                static_cast<QWidget*>(m_trigger), static_cast<QWidget*>(m_trackpad)})
        kindEditor->setVisible(kindEditor == current);
    // QWidget has no refresh, so the comparison finds the typed pointer to call. The hidden
    // editors are skipped and catch up here once they become current.
    if (current == m_joystick)
        m_joystick->refresh();
    else if (current == m_trigger)
        m_trigger->refresh();
    else if (current == m_trackpad)
        m_trackpad->refresh();
    else
        m_shape->refresh();
}

}  // namespace tavelo
