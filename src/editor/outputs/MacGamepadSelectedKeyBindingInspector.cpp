/*
 * Shows and edits what the server holds for one button: its keyboard shortcut, through a recorder
 * field and a reset, and its gamepad output, through a menu. The reset and the menu each run as a
 * named `performSnapshotGuardedEdit` followed by `refresh`, which four server signals call too.
 * The handlers read `m_button` when they run, so the connections made once in the constructor also
 * serve the slots set later through `setButton`.
 */
#include "editor/outputs/MacGamepadSelectedKeyBindingInspector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/MacEditorUndoSteps.h"
#include "editor/outputs/GamepadOutputEditorParts.h"
#include "editor/outputs/MacKeyBindingRecorderField.h"
#include "server/MacControllerServer.h"

namespace tavelo {

namespace {

// Caps the picker's width, so that long option titles cannot take the whole row from the heading.
constexpr int gamepadPickerMaximumWidth = 220;

}  // namespace

// The recorder gets the button as its own copy of the choice, besides `m_button`; the two have to
// change together, which `setButton` sees to.
MacGamepadSelectedKeyBindingInspector::MacGamepadSelectedKeyBindingInspector(
    MacControllerServer& server, GamepadEditorUndoStack* undoStack, const Clock& clock,
    ColorSchemeSource& schemes, GameButton button, QWidget* parent)
    : GamepadShortcutSlotView(parent)
    , m_server(server)
    , m_undoStack(undoStack)
    , m_button(button)
    , m_default(new GeistButton(schemes, QStringLiteral("Default"), Geist::ButtonVariant::tertiary,
                                Geist::ControlSize::small))
    , m_recorder(new MacKeyBindingRecorderField(server, undoStack, clock, schemes, button))
    , m_gamepad(new GeistMenuPicker(schemes, QStringLiteral("Gamepad output"))) {
    QVBoxLayout* layout = makeOutputStack(this, 8);

    auto* shortcutRow = new QHBoxLayout;
    shortcutRow->setSpacing(8);
    shortcutRow->addWidget(makeOutputHeading(schemes, QStringLiteral("Shortcut")), 0, Qt::AlignBaseline);
    shortcutRow->addStretch(1);
    shortcutRow->addWidget(m_default, 0, Qt::AlignBaseline);
    layout->addLayout(shortcutRow);
    layout->addWidget(m_recorder);

    auto* gamepadRow = new QHBoxLayout;
    gamepadRow->setSpacing(12);
    gamepadRow->addWidget(makeOutputHeading(schemes, QStringLiteral("Gamepad")), 0, Qt::AlignVCenter);
    gamepadRow->addStretch(1);
    m_gamepad->setOptions(gamepadOutputChoiceTitles());
    m_gamepad->setAccessibleName(QStringLiteral("Gamepad output"));
    m_gamepad->setMaximumWidth(gamepadPickerMaximumWidth);
    gamepadRow->addWidget(m_gamepad, 0, Qt::AlignVCenter);
    layout->addLayout(gamepadRow);

    layout->addWidget(makeOutputHelpText(
        schemes, QStringLiteral("Per-button gamepad choices switch this setup to Custom output so it can mix "
                                "keyboard shortcuts and controller buttons.")));
    auto* gamepadNote = new GeistLabel(
        schemes,
        QStringLiteral(
            "Virtual gamepad output appears as a system HID controller when Tavelo can use /dev/uhid; "
            "keyboard output continues to work without it."),
        Geist::TypographyToken::label12, Geist::ColorToken::gray700);
    gamepadNote->setMaximumLineCount(0);
    layout->addWidget(gamepadNote);

    connect(m_default, &QAbstractButton::clicked, this, [this] {
        performSnapshotGuardedEdit(m_server, m_undoStack, QStringLiteral("Reset Shortcut"), this,
                                   [&] { m_server.resetOutputBinding(m_button); });
        // Once the shortcut is back at its default, this greys out the button just clicked.
        refresh();
    });
    // Index 3 gives the third case, `cases.at(2)`. The test for `index <= 0` also takes in -1, so
    // the subtraction never goes below zero before the cast to an unsigned type.
    connect(m_gamepad, &GeistMenuPicker::activated, this, [this](int index) {
        // Entry 0 is "None"; the others follow the gamepad buttons' case order.
        const std::optional<VirtualGamepadButton> choice =
            index <= 0
                ? std::nullopt
                : std::optional(EnumTraits<VirtualGamepadButton>::cases.at(std::size_t(index - 1)).value);
        // The choice comes first and the slot second. "None" is passed on as an empty optional.
        performSnapshotGuardedEdit(m_server, m_undoStack, QStringLiteral("Change Gamepad Output"), this,
                                   [&] { m_server.setGamepadOutputButton(choice, m_button); });
        refresh();
    });
    // A change of the active profile can alter both the shortcut and the output without an edit
    // here, so the profile signals count as well as the binding ones.
    for (auto signal :
         {&MacControllerServer::keyBindingsChanged, &MacControllerServer::outputBindingsChanged,
          &MacControllerServer::gamepadProfilesChanged, &MacControllerServer::activeGamepadProfileIDChanged})
        connect(&server, signal, this, &MacGamepadSelectedKeyBindingInspector::refresh);
    refresh();
}

void MacGamepadSelectedKeyBindingInspector::setButton(GameButton button) {
    // Without this check, a repeated call would hand the recorder the button it already has.
    if (button == m_button)
        return;
    // Must be set before `refresh`, which asks the server about `m_button`.
    m_button = button;
    m_recorder->setButton(button);
    refresh();
}

void MacGamepadSelectedKeyBindingInspector::refresh() {
    // Resetting is offered only while the shortcut differs from its default, so a click always has
    // something to reset.
    m_default->setEnabled(!m_server.isBindingDefault(m_button));
    const std::optional<VirtualGamepadButton> output = m_server.gamepadOutputButton(m_button);
    // The inverse of the menu handler's mapping: an output with the value 2 shows entry 3, and no
    // output shows entry 0.
    const int index = output ? int(*output) + 1 : 0;
    // An index beyond the titles yields an empty title here instead of a failed lookup.
    m_gamepad->setSelection(index, m_gamepad->options().value(index));
}

}  // namespace tavelo
