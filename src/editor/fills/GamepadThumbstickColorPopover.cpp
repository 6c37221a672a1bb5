/*
 * Edits a thumbstick's colour in a popover whose visibility follows a flag in the editor's view
 * state. The close button, Escape and a press outside all end in `closeRequested`, which only
 * clears the flag; the window itself hides when refresh() next finds the flag cleared. Colour
 * edits go straight to `fills` for the current identity and scheme.
 */
#include "editor/fills/GamepadThumbstickColorPopover.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/fills/GamepadPaletteMenu.h"

namespace tavelo {

GamepadThumbstickColorPopover::GamepadThumbstickColorPopover(GamepadFillEditorContext& context,
                                                             const GamepadControlIdentity& identity,
                                                             QWidget* anchor)
    : GamepadPopoverWindow(context.schemes, anchor), m_context(context), m_identity(identity) {
    setAccessibleName(QStringLiteral("Thumbstick Color"));
    // The content goes into body() and not the window, because the base class scrolls the body and
    // takes the window's height from this layout.
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new GeistLabel(context.schemes, QStringLiteral("Thumbstick Color"),
                                     Geist::TypographyToken::heading14, Geist::ColorToken::gray1000, this));
    header->addStretch(1);
    auto* close = new GamepadFillSymbolButton(context.schemes, QStringLiteral("xmark"), {28, 28}, 16, this);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, &GamepadPopoverWindow::closeRequested);
    header->addWidget(close);
    column->addLayout(header);

    // Goes through `this` to `m_identity` on each call, so setIdentity() redirects the existing
    // controls to another thumbstick without rebuilding them.
    const GamepadColorBinding color{
        [this] { return m_context.fills.thumbstickColor(m_identity, m_context.editingScheme()); },
        [this](const GamepadRGBAColor& value) {
            m_context.fills.setThumbstickColor(value, m_identity, m_context.editingScheme());
        }};
    m_picker = GamepadColorPickerControls::add(
        context, color,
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
        220, column, this);

    column->addWidget(new GamepadPaletteMenu(context.editor, context.schemes, this));
    // Created without text, since its wording names the edited scheme; refresh() fills it in
    // before the popover is shown.
    m_automatic = new GeistButton(context.schemes, QString(), Geist::ButtonVariant::tertiary,
                                  Geist::ControlSize::small, this);
    // Clears the colour for the edited scheme, the one named on the button.
    connect(m_automatic, &QAbstractButton::clicked, this,
            [this] { m_context.fills.clearThumbstickColor(m_identity, m_context.editingScheme()); });
    column->addWidget(m_automatic, 0, Qt::AlignLeft);

    // Changes the state instead of hiding the window, so the flag and the window cannot disagree:
    // were the window hidden directly, the next refresh() would open it again.
    connect(this, &GamepadPopoverWindow::closeRequested, this, [this] {
        m_context.editor.updateViewState(
            [](GamepadEditorViewState& state) { state.isJoystickKnobColorPopoverPresented = false; });
    });
}

void GamepadThumbstickColorPopover::refresh() {
    // While closed the controls are left as they are; they are brought up to date on the way to
    // being shown.
    if (!m_context.editor.viewState().isJoystickKnobColorPopoverPresented) {
        present(false);
        return;
    }
    const ColorScheme scheme = m_context.editingScheme();
    m_automatic->setText(QStringLiteral("Use Automatic %1 Thumbstick").arg(m_context.editingSchemeTitle()));
    // Without a custom colour the thumbstick is automatic already, so there is nothing to clear.
    m_automatic->setEnabled(m_context.fills.hasCustomKnobColor(m_identity, scheme));
    m_picker.refresh();
    // Last, so that the window measures its height with the final button text. Once the window is
    // visible a further call changes nothing, and with a hidden anchor it waits until the anchor
    // shows.
    present(true);
}

}  // namespace tavelo
