#include "editor/views/GamepadMakeDefaultButton.h"

#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadEditorSymbol.h"

namespace tavelo {

GamepadMakeDefaultButton::GamepadMakeDefaultButton(GamepadCustomizationEditor& editor,
                                                   ColorSchemeSource& schemes, QWidget* parent)
    : GeistButton(schemes, QStringLiteral("Make Default"), Geist::ButtonVariant::secondary,
                  Geist::ControlSize::small, parent)
    , m_editor(editor) {
    connect(this, &QAbstractButton::clicked, &editor,
            &GamepadCustomizationEditor::makeSelectedProfileDefault);
    connect(&editor, &GamepadCustomizationEditor::setupsChanged, this, &GamepadMakeDefaultButton::refresh);
    refresh();
}

void GamepadMakeDefaultButton::refresh() {
    const bool isDefault = m_editor.selectedProfileID() == m_editor.defaultProfileID();
    setText(isDefault ? QStringLiteral("Default Setup") : QStringLiteral("Make Default"));
    setIcon(gamepadEditorSymbol(isDefault ? QStringLiteral("star.fill") : QStringLiteral("star")));
    GeistButtonStyle style = buttonStyle();
    style.variant = isDefault ? Geist::ButtonVariant::tertiary : Geist::ButtonVariant::secondary;
    setButtonStyle(style);
    setEnabled(!isDefault);
}

}  // namespace tavelo
