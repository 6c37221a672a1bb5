/*
 * Edits the shortcut slot and the label of the element named by `m_id`. A pick is written to the
 * editor and `refresh` then reads the slot back, so the row shows what the editor holds rather
 * than what was clicked. The constructor reads nothing, so the rows stay unfilled until
 * `setElementID` is called.
 */
#include "editor/outputs/GamepadShapeOutputEditor.h"

#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadControlLookups.h"
#include "editor/GamepadCustomControlOutputs.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/outputs/GamepadOutputEditorParts.h"
#include "editor/outputs/GamepadOutputLabelField.h"
#include "editor/outputs/GamepadOutputPickerRow.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

GamepadShapeOutputEditor::GamepadShapeOutputEditor(GamepadCustomizationEditor& editor,
                                                   ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_sends(new GamepadOutputPickerRow(schemes, QStringLiteral("Sends"), QStringLiteral("Sends"),
                                         gameButtonSlotTitles()))
    , m_label(new GamepadOutputLabelField(editor, schemes)) {
    QVBoxLayout* layout = makeOutputStack(this, 8);
    layout->addWidget(m_sends);
    layout->addWidget(m_label);
    layout->addWidget(makeOutputHelpText(
        schemes, QStringLiteral("Shapes send the selected shortcut slot; record that shortcut below.")));
    connect(m_sends, &GamepadOutputPickerRow::activated, this, [this](int index) {
        // The menu index is taken as a position in the enum's case list, so the slot titles must
        // follow that order.
        setCustomControlMappedButton(m_editor, m_id,
                                     EnumTraits<GameButton>::cases.at(std::size_t(index)).value);
        refresh();
    });
}

void GamepadShapeOutputEditor::setElementID(const QUuid& id) {
    m_id = id;
    // The field needs the new id before `refresh` asks it to show a label.
    m_label->setElementID(id);
    refresh();
}

void GamepadShapeOutputEditor::refresh() {
    const GameButton slot = customControlMappedButton(m_editor, m_id);
    m_sends->setSelectedIndex(int(slot));
    // The placeholder depends on the slot, so it is worked out again after each pick.
    m_label->refresh(recordedShortcutLabel(m_editor, slot));
}

}  // namespace tavelo
