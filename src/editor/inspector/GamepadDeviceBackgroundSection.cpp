/*
 * Stacks a caption above the background fill row and rewrites the caption as the editor changes.
 * The wording depends on both the customization and the scheme being edited, so two editor signals
 * lead to the same refresh. The fill row gets the editor directly and is not touched by that
 * refresh.
 */
#include "editor/inspector/GamepadDeviceBackgroundSection.h"

#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/fills/GamepadBackgroundFillRow.h"
#include "editor/inspector/GamepadInspectorHelpText.h"
#include "model/render/GamepadKeypadAppearance.h"

namespace tavelo {

GamepadDeviceBackgroundSection::GamepadDeviceBackgroundSection(GamepadCustomizationEditor& editor,
                                                               ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_caption(makeInspectorHelpText(schemes, QString()))
    , m_fillRow(new GamepadBackgroundFillRow(editor, schemes)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_caption);
    column->addWidget(m_fillRow);

    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this,
            &GamepadDeviceBackgroundSection::refresh);
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this,
            &GamepadDeviceBackgroundSection::refresh);
    // The caption was made with an empty string and gets its first text here.
    refresh();
}

QString GamepadDeviceBackgroundSection::caption() const {
    return m_caption->text();
}

void GamepadDeviceBackgroundSection::refresh() {
    // The scheme comes from the editor, not from the source handed to the widgets, and serves both
    // the custom background test and the wording, so the two can't speak of different schemes.
    const ColorScheme scheme = m_editor.editingColorScheme();
    m_caption->setText(deviceBackgroundCaption(
        GamepadKeypadAppearance::hasCustomBackground(m_editor.customization(), scheme), scheme));
}

}  // namespace tavelo
