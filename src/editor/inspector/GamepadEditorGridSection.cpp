/*
 * Edits the grid settings held in the customization through three toggles and a size field. User
 * input goes out through changeEditorGridSettings, which is handed a small function that alters
 * one setting. Changes come back through customizationChanged, where refresh copies the stored
 * settings into the controls with the toggles' signals blocked, so that showing a value is not
 * taken for an edit.
 */
#include "editor/inspector/GamepadEditorGridSection.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "design/widgets/GeistCheckboxToggle.h"
#include "designer/GamepadGridSnapping.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadKeypadSettingsCommands.h"
#include "editor/inspector/GamepadInspectorHelpText.h"
#include "editor/views/GamepadInspectorMetricField.h"

namespace tavelo {

GamepadEditorGridSection::GamepadEditorGridSection(GamepadCustomizationEditor& editor,
                                                   ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_showGrid(new GeistCheckboxToggle(schemes, QStringLiteral("Show grid")))
    , m_snapToGrid(new GeistCheckboxToggle(schemes, QStringLiteral("Snap to grid")))
    , m_snapToObjects(new GeistCheckboxToggle(schemes, QStringLiteral("Snap to objects")))
    , m_gridSize(new GamepadInspectorMetricField(
          schemes, QStringLiteral("Grid"), QStringLiteral("pt"), 0,
          {[&editor] { return designerGridSettings(editor.customization()).gridSize; },
           [&editor](double size) {
               // The function passed in replaces the size alone, so the other settings keep what
               // they hold at the time of the edit.
               changeEditorGridSettings(editor,
                                        [size](GamepadEditorGridSettings& grid) { grid.gridSize = size; });
           }},
          QStringLiteral("Editor grid size"))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    using Field = bool GamepadEditorGridSettings::*;
    // Pairing each toggle with a pointer to its settings member lets one loop build and connect
    // all three. A further on/off setting needs a pair here and another in refresh.
    for (const auto& [toggle, field] :
         {std::pair<GeistCheckboxToggle*, Field>{m_showGrid, &GamepadEditorGridSettings::showsGrid},
          {m_snapToGrid, &GamepadEditorGridSettings::snapToGrid},
          {m_snapToObjects, &GamepadEditorGridSettings::snapToObjects}}) {
        // A QAbstractButton that isn't checkable ignores setChecked and doesn't emit toggled, so
        // this must come before the first refresh.
        toggle->setCheckable(true);
        column->addWidget(toggle, 0, Qt::AlignLeft);
        // The init capture copies the member pointer, since it is a structured binding, which
        // C++17 doesn't let a lambda capture by its plain name.
        connect(toggle, &QAbstractButton::toggled, this, [this, field = field](bool on) {
            changeEditorGridSettings(m_editor,
                                     [field, on](GamepadEditorGridSettings& grid) { grid.*field = on; });
        });
    }
    column->addWidget(m_gridSize);
    column->addWidget(makeInspectorHelpText(
        schemes,
        QStringLiteral("These settings are saved with the keypad design metadata so a shared profile opens "
                       "with the same editor feel.")));
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this,
            &GamepadEditorGridSection::refresh);
    refresh();
}

void GamepadEditorGridSection::refresh() {
    // One copy of the settings is read before any toggle is set, so all three show the same state.
    const GamepadEditorGridSettings grid = designerGridSettings(m_editor.customization());
    for (const auto& [toggle, on] :
         {std::pair{m_showGrid, grid.showsGrid}, std::pair{m_snapToGrid, grid.snapToGrid},
          std::pair{m_snapToObjects, grid.snapToObjects}}) {
        // Without the blocker, setChecked would emit toggled when the state differs, and the
        // handler above would write the value back as a new edit. The blocker lives for one pass
        // of the loop, so each toggle's signals work again straight after.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(on);
    }
    m_gridSize->refreshFromValue();
}

}  // namespace tavelo
