#include "editor/views/GamepadMakeDefaultButton.h"

#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadEditorSymbol.h"

namespace tavelo {

GamepadMakeDefaultButton::GamepadMakeDefaultButton(GamepadCustomizationEditor& editor,
                                                   ColorSchemeSource& schemes, QWidget* parent)
    : GeistButton(schemes, QStringLiteral("Make Default"), Geist::ButtonVariant::secondary,
                  Geist::ControlSize::small, parent)
    , m_editor(editor) {
    // A click leaves the focus where it was: the button turns itself off, and Qt would then hand its focus
    // to the next field in line, the setup's name with its text selected, so the next key typed would
    // rename the setup.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, &editor,
            [&editor] { editor.setups().makeSelectedProfileDefault(); });
    connect(&editor, &GamepadCustomizationEditor::setupsChanged, this, &GamepadMakeDefaultButton::refresh);
    refresh();
}

void GamepadMakeDefaultButton::refresh() {
    const bool isDefault = m_editor.setups().selectedProfileID() == m_editor.setups().defaultProfileID();
    setText(isDefault ? QStringLiteral("Default Setup") : QStringLiteral("Make Default"));
    setIcon(gamepadEditorSymbol(isDefault ? QStringLiteral("star.fill") : QStringLiteral("star")));
    GeistButtonStyle style = buttonStyle();
    style.variant = isDefault ? Geist::ButtonVariant::tertiary : Geist::ButtonVariant::secondary;
    setButtonStyle(style);
    // Reached with Tab and pressed: the focus leaves it rather than moving on to the name field.
    if (isDefault && hasFocus())
        clearFocus();
    setEnabled(!isDefault);
}

}  // namespace tavelo
