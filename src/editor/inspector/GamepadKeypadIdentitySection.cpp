/*
 * Stacks a default-status button above a name field and gives both the same editor and color
 * schemes. The section adds no logic of its own.
 */
#include "editor/inspector/GamepadKeypadIdentitySection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editor/views/GamepadMakeDefaultButton.h"
#include "editor/views/GamepadSetupNameField.h"

namespace tavelo {

GamepadKeypadIdentitySection::GamepadKeypadIdentitySection(GamepadCustomizationEditor& editor,
                                                           ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_makeDefault(new GamepadMakeDefaultButton(editor, schemes))
    , m_name(new GamepadSetupNameField(editor, schemes, GamepadSetupNameField::Placement::inspector)) {
    // The stretch takes the spare width and pushes the button to the trailing edge; the 8 pixels
    // remain as a gap when the stretch has shrunk to nothing.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addSpacing(8);
    row->addWidget(m_makeDefault);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The button gets its parent only here, when its row joins the layout installed on this
    // section.
    column->addLayout(row);
    column->addWidget(m_name);
}

}  // namespace tavelo
