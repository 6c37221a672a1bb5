/*
 * Edits one trigger element by way of the editor, which holds all of its state. The target,
 * orientation and digital switch go through `writeSettings`, which updates the settings and
 * refreshes; the sliders write single numbers through bindings. The digital slot is not part of
 * the trigger settings: it is the element's mapped button, read and written separately. `refresh`
 * shows the digital rows only while the digital output is on and keeps the host's shortcut view on
 * the mapped slot.
 */
#include "editor/outputs/GamepadTriggerOutputEditor.h"

#include <QVBoxLayout>

#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomControlOutputs.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/outputs/GamepadOutputEditorParts.h"
#include "editor/outputs/GamepadOutputLabelField.h"
#include "editor/outputs/GamepadOutputPickerRow.h"
#include "editor/views/GamepadSliderRow.h"

namespace tavelo {

namespace {

QString labelPlaceholder(VirtualGamepadTrigger target) {
    return target == VirtualGamepadTrigger::left ? QStringLiteral("LT") : QStringLiteral("RT");
}

}  // namespace

// The option lists of the target and orientation rows must match the enums' values, with left and
// vertical first, because the handlers cast the index to the enum and `refresh` casts it back. The
// threshold slider starts at `minimumDigitalThreshold` rather than 0.
GamepadTriggerOutputEditor::GamepadTriggerOutputEditor(GamepadCustomizationEditor& editor,
                                                       ColorSchemeSource& schemes,
                                                       GamepadShortcutSlotViewFactory shortcutViews,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_label(new GamepadOutputLabelField(editor, schemes))
    , m_target(new GamepadOutputPickerRow(
          schemes, QStringLiteral("Trigger"), QStringLiteral("Trigger target"),
          {displayName(VirtualGamepadTrigger::left), displayName(VirtualGamepadTrigger::right)}))
    , m_orientation(new GamepadOutputPickerRow(schemes, QStringLiteral("Orientation"),
                                               QStringLiteral("Trigger orientation"),
                                               {displayName(GamepadTriggerOrientation::vertical),
                                                displayName(GamepadTriggerOrientation::horizontal)}))
    , m_deadZone(makeDeadZoneRow(editor, schemes, settingBinding(&GamepadTriggerSettings::deadZone)))
    , m_sensitivity(makeSensitivityRow(editor, schemes, settingBinding(&GamepadTriggerSettings::sensitivity)))
    , m_sendsDigital(makeOutputToggle(schemes, QStringLiteral("Also send a digital shortcut")))
    , m_digitalSlot(new GamepadOutputPickerRow(schemes, QStringLiteral("Digital sends"),
                                               QStringLiteral("Digital trigger sends"),
                                               gameButtonSlotTitles()))
    , m_threshold(makeOutputSliderRow(
          editor, schemes, QStringLiteral("Threshold"), GamepadTriggerSettings::minimumDigitalThreshold, 1,
          settingBinding(&GamepadTriggerSettings::digitalThreshold), percentReadout)) {
    QVBoxLayout* layout = makeOutputStack(this, 12);
    // The threshold row is aligned with the other two although it sits in the digital block
    // further down.
    alignSliderLabels({m_deadZone, m_sensitivity, m_threshold});
    layout->addWidget(m_label);
    layout->addWidget(m_target);
    layout->addWidget(m_orientation);
    layout->addWidget(m_deadZone);
    layout->addWidget(m_sensitivity);
    auto* digitalBlock = new QWidget;
    QVBoxLayout* digital = makeOutputStack(digitalBlock, 8);
    digital->addWidget(m_sendsDigital);
    digital->addWidget(m_digitalSlot);
    digital->addWidget(m_threshold);
    // The factory may be empty; `m_shortcutView` then stays null, which `refresh` checks. `m_id`
    // is still null here, so the view starts on whatever slot the lookup gives for that id, and
    // the `refresh` in `setElementID` moves it to the element's own.
    if (shortcutViews) {
        m_shortcutView = shortcutViews(customControlMappedButton(editor, m_id), digitalBlock);
        digital->addWidget(m_shortcutView);
    }
    layout->addWidget(digitalBlock);
    layout->addWidget(makeOutputHelpText(
        schemes,
        QStringLiteral("Triggers send real analog LT/RT values to the virtual controller on this computer. "
                       "Optional digital output fires when the value crosses the threshold.")));

    connect(m_target, &GamepadOutputPickerRow::activated, this, [this](int index) {
        // The refresh that follows also switches the label's placeholder between LT and RT.
        writeSettings([&](GamepadTriggerSettings& s) { s.target = VirtualGamepadTrigger(index); });
    });
    connect(m_orientation, &GamepadOutputPickerRow::activated, this, [this](int index) {
        writeSettings([&](GamepadTriggerSettings& s) { s.orientation = GamepadTriggerOrientation(index); });
    });
    connect(m_sendsDigital, &GeistCheckboxToggle::clicked, this, [this](bool on) {
        writeSettings([&](GamepadTriggerSettings& s) { s.sendsDigitalButton = on; });
    });
    connect(m_digitalSlot, &GamepadOutputPickerRow::activated, this, [this](int index) {
        // The mapped button lies outside `GamepadTriggerSettings`, so this cannot go through
        // `writeSettings` and has to refresh by itself. Index 3 picks the fourth entry of the case
        // list.
        setCustomControlMappedButton(m_editor, m_id,
                                     EnumTraits<GameButton>::cases.at(std::size_t(index)).value);
        refresh();
    });
}

// `change` alters only the fields it names. The refresh afterwards is what makes the digital rows
// appear or vanish as soon as the switch is clicked.
void GamepadTriggerOutputEditor::writeSettings(const std::function<void(GamepadTriggerSettings&)>& change) {
    updateTriggerSettings(m_editor, m_id, change);
    refresh();
}

// Gives a slider row a reader and a writer for one number. Both use the `m_id` of the moment they
// are called, so they stay valid when the editor moves to another trigger.
GamepadMetricBinding GamepadTriggerOutputEditor::settingBinding(double GamepadTriggerSettings::*field) {
    return {[this, field] { return resolvedTriggerSettings(m_editor, m_id).*field; },
            [this, field](double value) {
                updateTriggerSettings(m_editor, m_id, [&](GamepadTriggerSettings& s) { s.*field = value; });
            }};
}

void GamepadTriggerOutputEditor::setElementID(const QUuid& id) {
    // Set before the label and `refresh`, since every lookup below goes by this id.
    m_id = id;
    m_label->setElementID(id);
    refresh();
}

void GamepadTriggerOutputEditor::refresh() {
    const GamepadTriggerSettings settings = resolvedTriggerSettings(m_editor, m_id);
    m_label->refresh(labelPlaceholder(settings.target));
    m_target->setSelectedIndex(int(settings.target));
    m_orientation->setSelectedIndex(int(settings.orientation));
    m_deadZone->refresh();
    m_sensitivity->refresh();
    showToggleState(m_sendsDigital, settings.sendsDigitalButton);
    const GameButton slot = customControlMappedButton(m_editor, m_id);
    // The slot's number serves as the menu index, so the enum's values must count from 0 in the
    // order of the titles.
    m_digitalSlot->setSelectedIndex(int(slot));
    m_threshold->refresh();
    // The rows are filled even while hidden, so they are up to date when the switch brings them
    // back. The switch itself stays visible.
    m_digitalSlot->setVisible(settings.sendsDigitalButton);
    m_threshold->setVisible(settings.sendsDigitalButton);
    if (m_shortcutView) {
        m_shortcutView->setVisible(settings.sendsDigitalButton);
        // Spares the view a call with the slot it already shows, as when only the dead zone or the
        // target has changed.
        if (m_shortcutView->button() != slot)
            m_shortcutView->setButton(slot);
    }
}

}  // namespace tavelo
