#include "editor/outputs/GamepadTrackpadOutputEditor.h"

#include <QVBoxLayout>

#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomControlOutputs.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/outputs/GamepadOutputEditorParts.h"
#include "editor/outputs/GamepadOutputLabelField.h"
#include "editor/outputs/GamepadOutputSliderRow.h"

namespace tavelo {

namespace {

// The ranges GamepadTrackpadSettings::normalized clamps the speeds into.
constexpr double minimumCursorSensitivity = 0.2;
constexpr double minimumScrollSensitivity = 0.1;
constexpr double maximumTrackpadSensitivity = 4;

}  // namespace

GamepadTrackpadOutputEditor::GamepadTrackpadOutputEditor(GamepadCustomizationEditor& editor,
                                                         ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_label(new GamepadOutputLabelField(editor, schemes))
    , m_cursor(new GamepadOutputSliderRow(schemes, QStringLiteral("Cursor"), minimumCursorSensitivity,
                                          maximumTrackpadSensitivity, factorReadout))
    , m_scroll(new GamepadOutputSliderRow(schemes, QStringLiteral("Scroll"), minimumScrollSensitivity,
                                          maximumTrackpadSensitivity, factorReadout)) {
    QVBoxLayout* layout = makeOutputStack(this, 12);
    alignSliderLabels({m_cursor, m_scroll});
    layout->addWidget(m_label);
    layout->addWidget(m_cursor);
    layout->addWidget(m_scroll);
    auto* toggles = new QWidget;
    makeOutputStack(toggles, 8);
    m_tapToClick = addGestureToggle(schemes, toggles, QStringLiteral("Tap to click"),
                                    &GamepadTrackpadSettings::tapToClick);
    m_twoFingerScroll = addGestureToggle(schemes, toggles, QStringLiteral("Two-finger scroll"),
                                         &GamepadTrackpadSettings::twoFingerScroll);
    m_naturalScrolling = addGestureToggle(schemes, toggles, QStringLiteral("Natural scrolling"),
                                          &GamepadTrackpadSettings::naturalScrolling);
    layout->addWidget(toggles);
    layout->addWidget(makeOutputHelpText(
        schemes, QStringLiteral("Trackpads send relative cursor movement to the Mac. Tap for left click, "
                                "two-finger tap for right click, and drag two fingers to scroll.")));

    connect(m_cursor, &GamepadOutputSliderRow::valueChanged, this, [this](double value) {
        updateTrackpadSettings(m_editor, m_id, [&](GamepadTrackpadSettings& s) { s.sensitivity = value; });
        refresh();
    });
    connect(m_scroll, &GamepadOutputSliderRow::valueChanged, this, [this](double value) {
        updateTrackpadSettings(m_editor, m_id,
                               [&](GamepadTrackpadSettings& s) { s.scrollSensitivity = value; });
        refresh();
    });
}

GeistCheckboxToggle* GamepadTrackpadOutputEditor::addGestureToggle(ColorSchemeSource& schemes, QWidget* block,
                                                                   const QString& title,
                                                                   bool GamepadTrackpadSettings::*field) {
    GeistCheckboxToggle* toggle = makeOutputToggle(schemes, title);
    connect(toggle, &GeistCheckboxToggle::clicked, this, [this, field](bool on) {
        updateTrackpadSettings(m_editor, m_id, [&](GamepadTrackpadSettings& s) { s.*field = on; });
        refresh();
    });
    block->layout()->addWidget(toggle);
    return toggle;
}

void GamepadTrackpadOutputEditor::setElementID(const QUuid& id) {
    m_id = id;
    m_label->setElementID(id);
    refresh();
}

void GamepadTrackpadOutputEditor::refresh() {
    m_label->refresh(QStringLiteral("Trackpad"));
    const GamepadTrackpadSettings settings = resolvedTrackpadSettings(m_editor, m_id);
    m_cursor->setValue(settings.sensitivity);
    m_scroll->setValue(settings.scrollSensitivity);
    showToggleState(m_tapToClick, settings.tapToClick);
    showToggleState(m_twoFingerScroll, settings.twoFingerScroll);
    showToggleState(m_naturalScrolling, settings.naturalScrolling);
}

}  // namespace tavelo
