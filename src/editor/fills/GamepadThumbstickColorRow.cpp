/*
 * Shows a thumbstick's colour as one line of fields and buttons with a note below, and owns the
 * popover with the full picker. Edits from the line go to `fills`; a click on the swatch only
 * flips the popover's flag in the editor's view state. refresh() reads colour and flag back into
 * the line and then refreshes the popover, so one call updates both.
 */
#include "editor/fills/GamepadThumbstickColorRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadColorFieldsRow.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillRowButtons.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/fills/GamepadThumbstickColorPopover.h"

namespace tavelo {

GamepadThumbstickColorRow::GamepadThumbstickColorRow(GamepadFillEditorContext& context,
                                                     const GamepadControlIdentity& identity, QWidget* parent)
    : QWidget(parent), m_context(context), m_identity(identity) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new GeistLabel(context.schemes, QStringLiteral("Thumbstick"),
                                     Geist::TypographyToken::label13, Geist::ColorToken::gray900, this));

    // A widget of its own and not just a layout, because the popover needs a widget as its anchor.
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The callbacks read `m_identity` and the scheme when they run, so they follow setIdentity()
    // and a change of scheme. The returned struct gives access to the fields and the two buttons
    // connected below.
    m_line = GamepadFillRowLine::add(
        context.schemes, context.images, QStringLiteral("Open thumbstick color picker"),
        {[this] {
             return GamepadColorText::hexText(
                 m_context.fills.thumbstickColor(m_identity, m_context.editingScheme()));
         },
         [this](const QString& text) {
             m_context.fills.setThumbstickHexText(text, m_identity, m_context.editingScheme());
         }},
        {[this] {
             return GamepadColorText::opacityText(
                 m_context.fills.thumbstickColor(m_identity, m_context.editingScheme()));
         },
         [this](const QString& text) {
             m_context.fills.setThumbstickOpacityText(text, m_identity, m_context.editingScheme());
         }},
        QStringLiteral("Use automatic thumbstick color"), row, line);
    connect(m_line.visibility, &QAbstractButton::clicked, this,
            [this] { m_context.fills.toggleThumbstickVisibility(m_identity, m_context.editingScheme()); });
    // Removing drops the custom colour of the edited scheme, after which the automatic one applies
    // again.
    connect(m_line.remove, &QAbstractButton::clicked, this,
            [this] { m_context.fills.clearThumbstickColor(m_identity, m_context.editingScheme()); });
    column->addWidget(line);

    m_note = new GeistLabel(context.schemes, QString(), Geist::TypographyToken::copy13,
                            Geist::ColorToken::gray900, this);
    m_note->setMaximumLineCount(0);
    column->addWidget(m_note);

    // The whole line is the anchor. The popover does not treat a press on its anchor as one
    // outside, so pressing the swatch while it is open does not close it first, only for the click
    // to open it again.
    m_popover = new GamepadThumbstickColorPopover(context, identity, line);
    connect(m_line.fields, &GamepadColorFieldsRow::swatchClicked, this, [this] {
        m_context.editor.updateViewState([](GamepadEditorViewState& state) {
            // With the popover open the flag goes from true to false, so a second click on the
            // swatch closes it.
            state.isJoystickKnobColorPopoverPresented = !state.isJoystickKnobColorPopoverPresented;
        });
    });
    // Needs `m_popover` to exist, since refresh() passes on to it.
    refresh();
}

// The row and the popover each hold a copy of the identity, and both must change together or they
// would edit different thumbsticks. Nothing is redrawn here: the new colour appears with the next
// refresh().
void GamepadThumbstickColorRow::setIdentity(const GamepadControlIdentity& identity) {
    m_identity = identity;
    m_popover->setIdentity(identity);
}

void GamepadThumbstickColorRow::refresh() {
    const ColorScheme scheme = m_context.editingScheme();
    const GamepadRGBAColor color = m_context.fills.thumbstickColor(m_identity, scheme);
    // Tells a stored colour from the automatic one, which `color` alone does not show; the remove
    // button and the note depend on it.
    const bool custom = m_context.fills.hasCustomKnobColor(m_identity, scheme);
    const bool popoverShown = m_context.editor.viewState().isJoystickKnobColorPopoverPresented;
    m_line.fields->show(GamepadFillStyle::solid(color), color, popoverShown);
    // The visibility button goes by the colour's alpha, so an opacity typed into the field affects
    // it too.
    showVisibility(*m_line.visibility, color.alpha, QStringLiteral("thumbstick"));
    showRemovable(*m_line.remove, custom);
    const QString scheme_ = m_context.editingSchemeTitle().toLower();
    // With the title "Dark" the note reads "Custom dark thumbstick color" or "Using automatic
    // contrast for the dark thumbstick".
    m_note->setText(custom ? QStringLiteral("Custom %1 thumbstick color").arg(scheme_)
                           : QStringLiteral("Using automatic contrast for the %1 thumbstick").arg(scheme_));
    // Called even while the flag is off, because this is the call that hides the popover after it
    // was closed.
    m_popover->refresh();
}

}  // namespace tavelo
