/*
 * Binds two pickers to the editor: one for the colour scheme saved with the customization, one for
 * the scheme being edited. A click passes through a command function to the editor, and the
 * editor's change signals lead back to refresh(), which sets both pickers and their help texts
 * from the editor's state. The section holds no copy of either choice, so changes made elsewhere
 * show up by the same path.
 */
#include "editor/inspector/GamepadAppearanceSection.h"

#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/GamepadKeypadSettingsCommands.h"
#include "editor/inspector/GamepadInspectorHelpText.h"
#include "editor/views/GamepadSegmentedPicker.h"

namespace tavelo {

namespace {

// Both pickers list System, Light and Dark, in the order of their enumerations.
QStringList schemeOptions() {
    // A picker index is cast directly to either enumeration, so index 1 must mean Light in both.
    // Reordering this list or one of the enumerations would store the wrong scheme.
    return {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")};
}

// Stacks title, picker and help. The widgets have no parent yet; they get one when the caller adds
// the returned layout to the section's column.
QVBoxLayout* block(ColorSchemeSource& schemes, const QString& title, QWidget* picker, QWidget* help) {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(8);
    layout->addWidget(
        new GeistLabel(schemes, title, Geist::TypographyToken::label13, Geist::ColorToken::gray900));
    layout->addWidget(picker);
    layout->addWidget(help);
    return layout;
}

}  // namespace

GamepadAppearanceSection::GamepadAppearanceSection(GamepadCustomizationEditor& editor,
                                                   ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_savedMode(makeGamepadSegmentedPicker(editor, schemes, schemeOptions()))
    , m_savedModeHelp(makeInspectorHelpText(schemes, QString()))
    , m_viewMode(makeGamepadSegmentedPicker(editor, schemes, schemeOptions()))
    , m_viewModeHelp(makeInspectorHelpText(schemes, QString())) {
    m_savedMode->setAccessibleName(QStringLiteral("Saved Mode"));
    m_viewMode->setAccessibleName(QStringLiteral("View Mode"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(block(schemes, QStringLiteral("Saved Mode"), m_savedMode, m_savedModeHelp));
    column->addLayout(block(schemes, QStringLiteral("View Mode"), m_viewMode, m_viewModeHelp));

    connect(m_savedMode, &GeistSegmentedControl::activated, this,
            [this](int index) { setSavedColorScheme(m_editor, GamepadColorSchemePreference(index)); });
    connect(m_viewMode, &GeistSegmentedControl::activated, this,
            [this](int index) { setEditingColorSchemeSelection(m_editor, GamepadEditorColorScheme(index)); });
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this,
            &GamepadAppearanceSection::refresh);
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this,
            &GamepadAppearanceSection::refresh);
    // The help labels were created empty and get their first text here.
    refresh();
}

QString GamepadAppearanceSection::savedModeHelp() const {
    return m_savedModeHelp->text();
}

QString GamepadAppearanceSection::viewModeHelp() const {
    return m_viewModeHelp->text();
}

void GamepadAppearanceSection::refresh() {
    const GamepadColorSchemePreference saved = m_editor.customization().colorSchemePreference;
    m_savedMode->setCurrentIndex(int(saved));
    m_savedModeHelp->setText(savedModeHelpText(saved));
    const GamepadEditorColorScheme viewed = m_editor.preferences().editingColorSchemeSelection();
    m_viewMode->setCurrentIndex(int(viewed));
    // The help depends on the choice and on the scheme the editor uses now, because System alone
    // names neither light nor dark.
    m_viewModeHelp->setText(viewModeHelpText(viewed, m_editor.editingColorScheme()));
}

}  // namespace tavelo
