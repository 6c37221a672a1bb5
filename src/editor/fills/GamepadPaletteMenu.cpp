/*
 * Offers three scheme choices and hands the chosen one to GamepadFillEditing, then words its own
 * label from the editor's resulting scheme whenever the environment changes.
 */
#include "editor/fills/GamepadPaletteMenu.h"

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillEditing.h"

namespace tavelo {

namespace {

// Indexed by the menu's item, so the order must match the options set in the constructor: item 2,
// "Dark", gives `dark`.
constexpr GamepadEditorColorScheme kSchemes[] = {
    GamepadEditorColorScheme::system, GamepadEditorColorScheme::light, GamepadEditorColorScheme::dark};

}  // namespace

GamepadPaletteMenu::GamepadPaletteMenu(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                       QWidget* parent)
    : GeistMenuPicker(schemes, QStringLiteral("Palette"), parent), m_editor(editor) {
    setAppearance(Appearance::menuButton);
    setOptions({QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
    connect(this, &GeistMenuPicker::activated, this,
            [this](int index) { GamepadFillEditing(m_editor).selectEditingColorScheme(kSchemes[index]); });
    const auto follow = [this] {
        // The label is a phrase and not one of the options, hence the index -1.
        setSelection(-1, labelText());
        setAccessibleName(labelText());
    };
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this, follow);
    // The connection covers later changes only; this call sets the first label.
    follow();
}

QString GamepadPaletteMenu::labelText() const {
    return QStringLiteral("On this %1 palette")
        .arg(isDark(m_editor.editingColorScheme()) ? QStringLiteral("dark") : QStringLiteral("light"));
}

QSize GamepadPaletteMenu::sizeHint() const {
    return {240, 40};
}

}  // namespace tavelo
