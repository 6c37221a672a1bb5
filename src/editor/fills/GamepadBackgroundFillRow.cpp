/*
 * Connects one line of fill controls to the background's fill. User edits go through the context's
 * fills object, each with the scheme being edited at that moment, and the editor's change signals
 * then bring every control up to date through refresh(). The row keeps no copy of the fill, so
 * changes made elsewhere in the editor show here by the same path.
 */
#include "editor/fills/GamepadBackgroundFillRow.h"

#include <QHBoxLayout>

#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadColorFieldsRow.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillPopover.h"
#include "editor/fills/GamepadFillRowButtons.h"
#include "editor/fills/GamepadFillSymbolButton.h"

namespace tavelo {

namespace {

// Being at namespace scope, the target can be used in the lambdas below without a capture.
const GamepadFillEditorTarget background = GamepadFillEditorTarget::background();

}  // namespace

// The context is built from m_images, so that member must stay declared before m_context: it is
// then constructed first and destroyed last.
GamepadBackgroundFillRow::GamepadBackgroundFillRow(GamepadCustomizationEditor& editor,
                                                   ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_context(std::make_unique<GamepadFillEditorContext>(editor, schemes, m_images)) {
    // The lambdas capture this reference and outlive the constructor. They stay valid because it
    // names the heap object held by m_context, which is never replaced.
    GamepadFillEditorContext& context = *m_context;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The two brace pairs are the get and set functions of the hex text and then of the opacity
    // text. Each asks for editingScheme() when called, so switching the scheme needs no rewiring.
    m_line =
        GamepadFillRowLine::add(schemes, m_images, QStringLiteral("Open background fill picker"),
                                {[&context] {
                                     return GamepadColorText::hexText(
                                         context.fills.currentColor(background, context.editingScheme()));
                                 },
                                 [&context](const QString& text) {
                                     context.fills.setHexText(text, background, context.editingScheme());
                                 }},
                                {[&context] {
                                     return GamepadColorText::opacityText(
                                         context.fills.currentColor(background, context.editingScheme()));
                                 },
                                 [&context](const QString& text) {
                                     context.fills.setOpacityText(text, background, context.editingScheme());
                                 }},
                                QStringLiteral("Reset custom background"), row, this);
    connect(m_line.visibility, &QAbstractButton::clicked, this,
            [&context] { context.fills.toggleFillVisibility(background, context.editingScheme()); });
    m_line.remove->setToolTip(m_line.remove->accessibleName());
    connect(m_line.remove, &QAbstractButton::clicked, this,
            [&context] { context.fills.clearFill(background, context.editingScheme()); });

    m_popover = new GamepadFillPopover(context, background, this);
    // Toggles the popover from the view state as it is at the click, not from a flag of the row's
    // own, so it stays right when the popover was closed some other way.
    connect(m_line.fields, &GamepadColorFieldsRow::swatchClicked, this, [&context, &editor] {
        context.fills.setFillPopoverPresented(
            background, !editor.viewState().isBackgroundColorPopoverPresented, context.editingScheme());
    });
    // The three signals must keep the same signature, since the loop deduces one pointer type for
    // the whole list.
    for (auto signal :
         {&GamepadCustomizationEditor::customizationChanged, &GamepadCustomizationEditor::viewStateChanged,
          &GamepadCustomizationEditor::environmentChanged})
        connect(&editor, signal, this, &GamepadBackgroundFillRow::refresh);
    refresh();
}

// Defined here, where the context's type is complete; the header just forward-declares it, and
// unique_ptr can't delete an incomplete type.
GamepadBackgroundFillRow::~GamepadBackgroundFillRow() = default;

void GamepadBackgroundFillRow::refresh() {
    GamepadFillEditorContext& context = *m_context;
    // Read once so that every control below shows the same scheme.
    const ColorScheme scheme = context.editingScheme();
    const GamepadRGBAColor color = context.fills.currentColor(background, scheme);
    m_line.fields->show(context.fills.currentFill(background, scheme), color,
                        context.editor.viewState().isBackgroundColorPopoverPresented);
    showVisibility(*m_line.visibility, color.alpha, QStringLiteral("background"));
    // Copied after showVisibility so that the tooltip matches the name that call leaves on the
    // button.
    m_line.visibility->setToolTip(m_line.visibility->accessibleName());
    showRemovable(*m_line.remove, context.fills.hasCustomFill(background, scheme));
    m_popover->refresh();
}

}  // namespace tavelo
