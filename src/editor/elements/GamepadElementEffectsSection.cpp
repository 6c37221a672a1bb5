#include "editor/elements/GamepadElementEffectsSection.h"

#include <QVBoxLayout>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorSlider.h"
#include "editor/elements/GamepadInspectorSliderRow.h"
#include "editor/elements/GamepadInspectorText.h"

namespace tavelo {

namespace {

constexpr double kMaximumShadow = 2;

}  // namespace

GamepadElementEffectsSection::GamepadElementEffectsSection(GamepadCustomizationEditor& editor,
                                                           ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_commands(editor)
    , m_shadow(new GamepadInspectorSliderRow(schemes, QStringLiteral("Shadow"), 0, kMaximumShadow,
                                             &wholePercentText)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shadow);
    // A drag writes a step per move; its end makes what it wrote durable.
    connect(m_shadow->slider(), &GamepadInspectorSlider::released, this,
            [this] { m_editor.gestureDidEnd(); });
    connect(m_shadow, &GamepadInspectorSliderRow::valueMoved, this,
            [this](double value) { m_commands.setShadowStrength(m_editor.selectedControlID(), value); });
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    refresh();
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementEffectsSection::~GamepadElementEffectsSection() {
    disconnect(&m_editor, nullptr, this, nullptr);
}

void GamepadElementEffectsSection::refresh() {
    m_shadow->setValue(m_commands.shadowStrength(m_editor.selectedControlID()));
}

}  // namespace tavelo
