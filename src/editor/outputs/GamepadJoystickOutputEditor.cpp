/*
 * Builds the form for a joystick's outputs and fills it from the document. A choice in a picker or
 * toggle is written to the editor under m_id, and refresh then reads the resolved mapping and
 * settings back, so the widgets show what is stored rather than what was clicked. The sliders read
 * and write through bindings instead. Picker positions stand for enum values, which ties the order
 * of the titles to the order of the enum tables.
 */
#include "editor/outputs/GamepadJoystickOutputEditor.h"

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

// Sets the order in which the directions are laid out and refreshed. Each entry's enum value also
// indexes the arrays of four rows and views, so it must lie in 0 to 3; `at` throws otherwise.
constexpr auto& directionCases = EnumTraits<GamepadJoystickDirection>::cases;

// The titles keep the table's order because a picked index is turned back through the same table:
// index 1 stores the value of the second entry. refresh selects by int(value), so value and
// position must agree.
QStringList analogTargetTitles() {
    QStringList titles;
    for (const auto& entry : EnumTraits<GamepadJoystickAnalogTarget>::cases)
        titles.append(displayName(entry.value));
    return titles;
}

}  // namespace

// m_editor and m_id are declared before the slider rows and so are initialized first; a row can
// therefore read its binding as early as in its own constructor. The picker rows and toggles get
// their state only with the first setElementID or refresh.
GamepadJoystickOutputEditor::GamepadJoystickOutputEditor(GamepadCustomizationEditor& editor,
                                                         ColorSchemeSource& schemes,
                                                         GamepadShortcutSlotViewFactory shortcutViews,
                                                         QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_label(new GamepadOutputLabelField(editor, schemes))
    , m_analog(new GamepadOutputPickerRow(schemes, QStringLiteral("Analog"), QStringLiteral("Analog stick"),
                                          analogTargetTitles()))
    , m_deadZone(makeDeadZoneRow(editor, schemes, settingBinding(&GamepadJoystickOutputSettings::deadZone)))
    , m_sensitivity(
          makeSensitivityRow(editor, schemes, settingBinding(&GamepadJoystickOutputSettings::sensitivity)))
    , m_analogBlock(new QWidget) {
    QVBoxLayout* layout = makeOutputStack(this, 12);
    alignSliderLabels({m_deadZone, m_sensitivity});
    m_label->setPlaceholderText(QStringLiteral("Joystick"));
    layout->addWidget(m_label);

    auto* directionBlock = new QWidget;
    QVBoxLayout* directions = makeOutputStack(directionBlock, 8);
    directions->addWidget(makeOutputHeading(schemes, QStringLiteral("Directions")));
    for (const auto& entry : directionCases) {
        const QString title = joystickDirectionTitle(entry.value);
        auto* row = new GamepadOutputPickerRow(schemes, title, title + QStringLiteral(" sends"),
                                               gameButtonSlotTitles());
        // The direction is copied into the handler, which runs long after the loop has ended. The
        // index must be a real position: -1 would turn into a huge std::size_t and make `at`
        // throw.
        connect(row, &GamepadOutputPickerRow::activated, this, [this, direction = entry.value](int index) {
            setJoystickDirection(m_editor, m_id, direction,
                                 EnumTraits<GameButton>::cases.at(std::size_t(index)).value);
            // Runs even if the write changed nothing; the row then returns to the stored button.
            refresh();
        });
        m_directions.at(std::size_t(entry.value)) = row;
        directions->addWidget(row);
    }
    layout->addWidget(directionBlock);

    // This layout must exist before the first addSettingToggle, which appends to it. The order of
    // the calls below is the order on screen, so the sliders land between the directions toggle
    // and the inversion toggles.
    QVBoxLayout* analog = makeOutputStack(m_analogBlock, 8);
    analog->addWidget(m_analog);
    connect(m_analog, &GamepadOutputPickerRow::activated, this, [this](int index) {
        const GamepadJoystickAnalogTarget target =
            EnumTraits<GamepadJoystickAnalogTarget>::cases.at(std::size_t(index)).value;
        updateJoystickOutputSettings(m_editor, m_id,
                                     [&](GamepadJoystickOutputSettings& s) { s.analogTarget = target; });
        refresh();
    });
    m_sendsDirections = addSettingToggle(schemes, QStringLiteral("Also send directional outputs"),
                                         &GamepadJoystickOutputSettings::sendsDigitalDirections);
    analog->addWidget(m_deadZone);
    analog->addWidget(m_sensitivity);
    m_invertX =
        addSettingToggle(schemes, QStringLiteral("Invert X"), &GamepadJoystickOutputSettings::invertX);
    m_invertY =
        addSettingToggle(schemes, QStringLiteral("Invert Y"), &GamepadJoystickOutputSettings::invertY);
    m_snap = addSettingToggle(schemes, QStringLiteral("Snap to cardinal directions"),
                              &GamepadJoystickOutputSettings::snapToCardinal);
    layout->addWidget(m_analogBlock);

    layout->addWidget(makeOutputHelpText(
        schemes, QStringLiteral("Joysticks can send real analog stick values, directional outputs, or both. "
                                "Neutral is sent automatically when your thumb lifts.")));

    // Without a factory m_shortcutList stays null, which refresh checks before it touches the
    // views.
    if (shortcutViews) {
        m_shortcutList = new QWidget;
        QVBoxLayout* list = makeOutputStack(m_shortcutList, 12);
        for (const auto& entry : directionCases) {
            auto* item = new QWidget;
            QVBoxLayout* stack = makeOutputStack(item, 8);
            stack->addWidget(makeOutputHeading(
                schemes, joystickDirectionTitle(entry.value) + QStringLiteral(" shortcut")));
            // No control has been set yet, so each view starts with the standard mapping's button;
            // refresh moves it to the control's own. refresh calls the view of each direction, so
            // the factory has to return one each time.
            GamepadShortcutSlotView* view =
                shortcutViews(GamepadJoystickMapping::standard().button(entry.value), item);
            stack->addWidget(view);
            m_shortcutViews.at(std::size_t(entry.value)) = view;
            list->addWidget(item);
        }
        layout->addWidget(m_shortcutList);
    }
}

// The member pointer tells the shared handler which bool to write, so the toggles need no handlers
// of their own. The new toggle goes to the end of the analog block.
GeistCheckboxToggle* GamepadJoystickOutputEditor::addSettingToggle(
    ColorSchemeSource& schemes, const QString& title, bool GamepadJoystickOutputSettings::*field) {
    GeistCheckboxToggle* toggle = makeOutputToggle(schemes, title);
    connect(toggle, &GeistCheckboxToggle::clicked, this, [this, field](bool on) {
        updateJoystickOutputSettings(m_editor, m_id,
                                     [&](GamepadJoystickOutputSettings& s) { s.*field = on; });
        refresh();
    });
    m_analogBlock->layout()->addWidget(toggle);
    return toggle;
}

// Both functions look up m_id when they are called, so one binding follows the form from control
// to control and need not be rebuilt. Unlike the handlers of the pickers and toggles, the setter
// does not call refresh.
GamepadMetricBinding GamepadJoystickOutputEditor::settingBinding(
    double GamepadJoystickOutputSettings::*field) {
    return {[this, field] { return resolvedJoystickOutputSettings(m_editor, m_id).*field; },
            [this, field](double value) {
                updateJoystickOutputSettings(m_editor, m_id,
                                             [&](GamepadJoystickOutputSettings& s) { s.*field = value; });
            }};
}

// The ID has to be in place before refresh reads the document. The label field gets it separately
// because its own refresh leaves the text alone while it has focus, whereas its setElementID
// replaces the text regardless.
void GamepadJoystickOutputEditor::setElementID(const QUuid& id) {
    m_id = id;
    m_label->setElementID(id);
    refresh();
}

void GamepadJoystickOutputEditor::refresh() {
    m_label->refresh(QStringLiteral("Joystick"));
    const GamepadJoystickMapping mapping = resolvedJoystickMapping(m_editor, m_id);
    // The button's enum value serves as the position in the title list: a button with value 3
    // selects the fourth title, and picking that title stores the fourth entry of the GameButton
    // table.
    for (const auto& entry : directionCases)
        m_directions.at(std::size_t(entry.value))->setSelectedIndex(int(mapping.button(entry.value)));

    const GamepadJoystickOutputSettings settings = resolvedJoystickOutputSettings(m_editor, m_id);
    m_analog->setSelectedIndex(int(settings.analogTarget));
    showToggleState(m_sendsDirections, settings.sendsDigitalDirections);
    m_deadZone->refresh();
    m_sensitivity->refresh();
    showToggleState(m_invertX, settings.invertX);
    showToggleState(m_invertY, settings.invertY);
    showToggleState(m_snap, settings.snapToCardinal);

    if (m_shortcutList) {
        // The shortcuts matter only while directions are sent. The views below follow the mapping
        // even when the list is hidden.
        m_shortcutList->setVisible(settings.sendsDigitalDirections);
        for (const auto& entry : directionCases) {
            GamepadShortcutSlotView* view = m_shortcutViews.at(std::size_t(entry.value));
            // A refresh can come from any change of the document, so a view that already has the
            // right button is left alone.
            if (view->button() != mapping.button(entry.value))
                view->setButton(mapping.button(entry.value));
        }
    }
}

}  // namespace tavelo
