/*
 * Edits the settings of one trackpad element without keeping a copy of them. Reads go through
 * `resolvedTrackpadSettings` and writes through `updateTrackpadSettings`, both with the current
 * `m_id`, so the same widgets serve whichever element `setElementID` named last. A slider reaches
 * its one number through a binding from `settingBinding`, a toggle its one flag through the
 * handler made in `addGestureToggle`, and `refresh` brings them all in line with the stored
 * settings.
 */
#include "editor/outputs/GamepadTrackpadOutputEditor.h"

#include <QVBoxLayout>

#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomControlOutputs.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/outputs/GamepadOutputEditorParts.h"
#include "editor/outputs/GamepadOutputLabelField.h"
#include "editor/views/GamepadSliderRow.h"

namespace tavelo {

// The bindings capture `this` while the initialiser list is still running. That works because
// `m_editor` and `m_id`, which they read, are declared ahead of the slider rows and so are already
// set up. The two sliders have different minimums but share `maximumSensitivity`.
GamepadTrackpadOutputEditor::GamepadTrackpadOutputEditor(GamepadCustomizationEditor& editor,
                                                         ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_label(new GamepadOutputLabelField(editor, schemes))
    , m_cursor(makeOutputSliderRow(editor, schemes, QStringLiteral("Cursor"),
                                   GamepadTrackpadSettings::minimumSensitivity,
                                   GamepadTrackpadSettings::maximumSensitivity,
                                   settingBinding(&GamepadTrackpadSettings::sensitivity), factorReadout))
    , m_scroll(makeOutputSliderRow(
          editor, schemes, QStringLiteral("Scroll"), GamepadTrackpadSettings::minimumScrollSensitivity,
          GamepadTrackpadSettings::maximumSensitivity,
          settingBinding(&GamepadTrackpadSettings::scrollSensitivity), factorReadout)) {
    QVBoxLayout* layout = makeOutputStack(this, 12);
    alignSliderLabels({m_cursor, m_scroll});
    layout->addWidget(m_label);
    layout->addWidget(m_cursor);
    layout->addWidget(m_scroll);
    // `addGestureToggle` adds to this block's layout, so the stack has to be made before the first
    // toggle.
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
        schemes,
        QStringLiteral("Trackpads send relative cursor movement to this computer. Tap for left click, "
                       "two-finger tap for right click, and drag two fingers to scroll.")));
}

// The pointer to member picks the flag, so one handler body serves all three switches and each
// click changes just its own field.
GeistCheckboxToggle* GamepadTrackpadOutputEditor::addGestureToggle(ColorSchemeSource& schemes, QWidget* block,
                                                                   const QString& title,
                                                                   bool GamepadTrackpadSettings::*field) {
    GeistCheckboxToggle* toggle = makeOutputToggle(schemes, title);
    connect(toggle, &GeistCheckboxToggle::clicked, this, [this, field](bool on) {
        updateTrackpadSettings(m_editor, m_id, [&](GamepadTrackpadSettings& s) { s.*field = on; });
        // Reads the settings back, so the toggles show the stored state and not merely the click.
        refresh();
    });
    block->layout()->addWidget(toggle);
    return toggle;
}

// The first function reads the field, the second writes it. Both look up `m_id` when they are
// called, so a change of element needs no new binding. The write does not call `refresh` here,
// unlike the toggles' handler.
GamepadMetricBinding GamepadTrackpadOutputEditor::settingBinding(double GamepadTrackpadSettings::*field) {
    return {[this, field] { return resolvedTrackpadSettings(m_editor, m_id).*field; },
            [this, field](double value) {
                updateTrackpadSettings(m_editor, m_id, [&](GamepadTrackpadSettings& s) { s.*field = value; });
            }};
}

void GamepadTrackpadOutputEditor::setElementID(const QUuid& id) {
    // The id comes first: the slider bindings and the settings lookup in `refresh` all use it.
    m_id = id;
    m_label->setElementID(id);
    refresh();
}

void GamepadTrackpadOutputEditor::refresh() {
    m_label->refresh(QStringLiteral("Trackpad"));
    // This one reading serves the three toggles; the slider rows fetch their own numbers through
    // their bindings.
    const GamepadTrackpadSettings settings = resolvedTrackpadSettings(m_editor, m_id);
    m_cursor->refresh();
    m_scroll->refresh();
    showToggleState(m_tapToClick, settings.tapToClick);
    showToggleState(m_twoFingerScroll, settings.twoFingerScroll);
    showToggleState(m_naturalScrolling, settings.naturalScrolling);
}

}  // namespace tavelo
