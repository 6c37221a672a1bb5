/*
 * Builds the fill controls of the selected element once and keeps them in line with the editor.
 * User actions go to the context's fill operations, the editor's signals call refresh(), and
 * refresh() reads everything anew and hands it to the child widgets. The selection and the scheme
 * being edited are looked up at the moment of each action, so the same widgets serve whichever
 * control is selected. The popover is driven the same way: a swatch click changes the view state,
 * and refresh() passes on the target and lets the popover show or hide itself.
 */
#include "editor/fills/GamepadElementFillRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadColorFieldsRow.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillPopover.h"
#include "editor/fills/GamepadFillRowButtons.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/fills/GamepadThumbstickColorRow.h"

namespace tavelo {

// The context keeps a reference to the image cache, which is declared before it in the class and
// therefore already exists here. The context lives on the heap, so the reference taken from it for
// the callbacks stays the same for the life of this row.
GamepadElementFillRow::GamepadElementFillRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                             QWidget* parent)
    : QWidget(parent), m_context(std::make_unique<GamepadFillEditorContext>(editor, schemes, m_images)) {
    GamepadFillEditorContext& context = *m_context;
    // Makes the target anew at each call. A target stored once would keep pointing at the control
    // that was selected when the row was built.
    auto selected = [&editor] { return GamepadFillEditorTarget::element(editor.selectedControlID()); };
    auto column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The first pair of functions serves the hex field and the second the opacity field. Both
    // getters start from the same solid colour and differ only in how they turn it into text; both
    // setters name the target and scheme at the time of the keystroke, so an edit lands on the
    // control selected then.
    m_line =
        GamepadFillRowLine::add(schemes, m_images, QStringLiteral("Open fill color picker"),
                                {[&context, &editor] {
                                     return GamepadColorText::hexText(context.fills.solidFillColor(
                                         editor.selectedControlID(), context.editingScheme()));
                                 },
                                 [&context, selected](const QString& text) {
                                     context.fills.setHexText(text, selected(), context.editingScheme());
                                 }},
                                {[&context, &editor] {
                                     return GamepadColorText::opacityText(context.fills.solidFillColor(
                                         editor.selectedControlID(), context.editingScheme()));
                                 },
                                 [&context, selected](const QString& text) {
                                     context.fills.setOpacityText(text, selected(), context.editingScheme());
                                 }},
                                QStringLiteral("Remove custom fill"), row, line);
    connect(m_line.visibility, &QAbstractButton::clicked, this, [&context, selected] {
        context.fills.toggleFillVisibility(selected(), context.editingScheme());
    });
    connect(m_line.remove, &QAbstractButton::clicked, this,
            [&context, selected] { context.fills.clearFill(selected(), context.editingScheme()); });
    column->addWidget(line);

    m_thumbstick = new GamepadThumbstickColorRow(context, editor.selectedControlID(), this);
    column->addWidget(m_thumbstick);
    m_note =
        new GeistLabel(schemes, QString(), Geist::TypographyToken::copy13, Geist::ColorToken::gray900, this);
    m_note->setMaximumLineCount(0);
    column->addWidget(m_note);

    m_popover = new GamepadFillPopover(context, selected(), line);
    // Asks for the opposite of the present state, so a second click on the swatch closes the
    // popover. Nothing is shown or hidden here; the popover reads this state in its own refresh().
    connect(m_line.fields, &GamepadColorFieldsRow::swatchClicked, this, [&context, &editor, selected] {
        context.fills.setFillPopoverPresented(selected(), !editor.viewState().isFillColorPopoverPresented,
                                              context.editingScheme());
    });

    // All four signals lead to one full refresh, because the fill shown depends on the stored
    // customization, on the selection, on the view state and on the scheme. The direct call after
    // the loop fills the row the first time, before any signal has come.
    for (auto signal :
         {&GamepadCustomizationEditor::customizationChanged,
          &GamepadCustomizationEditor::controlSelectionChanged, &GamepadCustomizationEditor::viewStateChanged,
          &GamepadCustomizationEditor::environmentChanged})
        connect(&editor, signal, this, &GamepadElementFillRow::refresh);
    refresh();
}

// Defined here, where the context is a complete type: the header only declares it, and
// std::unique_ptr cannot delete an incomplete type.
GamepadElementFillRow::~GamepadElementFillRow() = default;

// Reads the selection and the scheme once at the top, so that every part of the row describes the
// same control and palette.
void GamepadElementFillRow::refresh() {
    GamepadFillEditorContext& context = *m_context;
    const GamepadControlIdentity identity = context.editor.selectedControlID();
    const GamepadFillEditorTarget target = GamepadFillEditorTarget::element(identity);
    const ColorScheme scheme = context.editingScheme();
    const GamepadRGBAColor color = context.fills.solidFillColor(identity, scheme);
    const bool custom = context.fills.hasCustomFill(target, scheme);
    m_line.fields->show(context.fills.currentFill(target, scheme), color,
                        context.editor.viewState().isFillColorPopoverPresented);
    // The eye is judged by the alpha of the solid colour, whereas the minus depends on whether a
    // custom fill exists for this target and scheme.
    showVisibility(*m_line.visibility, color.alpha, QStringLiteral("fill"));
    showRemovable(*m_line.remove, custom);

    const bool joystick = context.fills.isJoystickControl(identity);
    m_thumbstick->setVisible(joystick);
    // For other controls the thumbstick row is hidden and left as it was. The identity goes in
    // before its refresh, which would otherwise show the joystick selected earlier.
    if (joystick) {
        m_thumbstick->setIdentity(identity);
        m_thumbstick->refresh();
    }
    const QString title = context.editingSchemeTitle().toLower();
    // The lower-cased title fits into the sentence: "Dark" becomes "Custom dark fill".
    m_note->setText(custom ? QStringLiteral("Custom %1 fill").arg(title)
                           : QStringLiteral("Using the selected preset for the %1 palette").arg(title));
    // The target is set even while the popover is closed, so it opens on the current control; if
    // it is open during a change of selection, it moves over to the new one.
    m_popover->setTarget(target);
    m_popover->refresh();
}

}  // namespace tavelo
