/*
 * Writes each edit of the label straight to the document and shows the stored label when the user
 * is not typing. Only typing writes: setText does not emit textEdited, so loading stored text
 * causes no write back.
 */
#include "editor/outputs/GamepadOutputLabelField.h"

#include <QAccessible>

#include "editor/GamepadCustomControlOutputs.h"
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

GamepadOutputLabelField::GamepadOutputLabelField(GamepadCustomizationEditor& editor,
                                                 ColorSchemeSource& schemes, QWidget* parent)
    : GeistLineEdit(schemes, Geist::ControlSize::small, parent), m_editor(editor) {
    setAccessibleName(QStringLiteral("Label"));
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { setCustomControlLabel(m_editor, m_id, text); });
}

void GamepadOutputLabelField::setElementID(const QUuid& id) {
    m_id = id;
    // Replaces the text even while the field has focus, since what it held belonged to the
    // previous control.
    setText(customControlLabel(m_editor, m_id));
}

void GamepadOutputLabelField::refresh(const QString& placeholder) {
    if (placeholder != placeholderText()) {
        setPlaceholderText(placeholder);
        // The field's description is its placeholder (the slot's shortcut text), which Qt does not tell.
        if (QAccessible::isActive()) {
            QAccessibleEvent event(this, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    // Replacing the text during typing would disturb the cursor, so a focused field waits for
    // focusOutEvent to catch up.
    if (!hasFocus()) {
        const QString stored = customControlLabel(m_editor, m_id);
        if (text() != stored)
            setText(stored);
    }
}

void GamepadOutputLabelField::focusOutEvent(QFocusEvent* event) {
    GeistLineEdit::focusOutEvent(event);
    // Loads what refresh skipped during the focus, and the stored form if it differs from what was
    // typed.
    setText(customControlLabel(m_editor, m_id));
}

}  // namespace tavelo
