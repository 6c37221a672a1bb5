/*
 * Connects one shadow slider to the selected control. The slider reads and writes through the
 * corner commands, and editor signals make it read its value again.
 */
#include "editor/elements/GamepadElementEffectsSection.h"

#include <QVBoxLayout>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorText.h"
#include "editor/views/GamepadSliderRow.h"

namespace tavelo {

namespace {

constexpr double kMaximumShadow = 2;

}  // namespace

// The slider's functions use m_editor and m_commands through `this`. Both are declared before
// m_shadow in the class, so they exist by the time the row is built; keep that order.
GamepadElementEffectsSection::GamepadElementEffectsSection(GamepadCustomizationEditor& editor,
                                                           ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_commands(editor)
    , m_shadow(new GamepadSliderRow(
          editor, schemes, GamepadSliderRow::Look::inspector, QStringLiteral("Shadow"), 0, kMaximumShadow,
          {[this] { return m_commands.shadowStrength(m_editor.selectedControlID()); },
           [this](double value) { m_commands.setShadowStrength(m_editor.selectedControlID(), value); }},
          &wholePercentText)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shadow);
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    refresh();
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementEffectsSection::~GamepadElementEffectsSection() {
    disconnect(&m_editor, nullptr, this, nullptr);
}

// Passes no value along: the row fetches it through its own read function, which looks up the
// current selection.
void GamepadElementEffectsSection::refresh() {
    m_shadow->refresh();
}

}  // namespace tavelo
