/*
 * Supplies the frame that the fill tabs share: a padded column closed by the palette menu and a
 * button that clears the custom fill. A derived tab adds its own rows, calls finishRows and then
 * refresh. A new target runs the virtual refresh, so the derived rows follow it too.
 */
#include "editor/fills/GamepadFillTab.h"

#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadPaletteMenu.h"

namespace tavelo {

GamepadFillTab::GamepadFillTab(GamepadFillEditorContext& context, const GamepadFillEditorTarget& target,
                               QWidget* parent)
    : QWidget(parent), m_context(context), m_target(target), m_rows(new QVBoxLayout(this)) {
    m_rows->setContentsMargins(12, 12, 12, 12);
    m_rows->setSpacing(12);
}

// Call this once, after the tab's own rows: the layout keeps the order of adding, and the final
// stretch pushes everything to the top.
void GamepadFillTab::finishRows() {
    m_palette = new GamepadPaletteMenu(m_context.editor, m_context.schemes, this);
    m_rows->addWidget(m_palette);
    m_defaultButton = new GeistButton(m_context.schemes, QString(), Geist::ButtonVariant::tertiary,
                                      Geist::ControlSize::small, this);
    // Target and scheme are read at the click, so the connection stays right after setTarget or a
    // change of scheme.
    connect(m_defaultButton, &QAbstractButton::clicked, this,
            [this] { m_context.fills.clearFill(m_target, m_context.editingScheme()); });
    m_rows->addWidget(m_defaultButton, 0, Qt::AlignLeft);
    m_rows->addStretch(1);
}

void GamepadFillTab::setTarget(const GamepadFillEditorTarget& target) {
    // The same target returns without a refresh; when only the document's values changed, refresh
    // has to be called directly.
    if (m_target == target)
        return;
    m_target = target;
    refresh();
}

void GamepadFillTab::refresh() {
    // The button is null until finishRows. It is created after the palette menu, so once it exists
    // m_palette does too.
    if (!m_defaultButton)
        return;
    const ColorScheme scheme = m_context.editingScheme();
    m_defaultButton->setText(QStringLiteral("Use Default %1 %2")
                                 .arg(m_context.editingSchemeTitle(), m_target.isBackground()
                                                                          ? QStringLiteral("Background")
                                                                          : QStringLiteral("Color")));
    // With no custom fill in the scheme being edited there is nothing to clear, so the button is
    // disabled.
    m_defaultButton->setEnabled(m_context.fills.hasCustomFill(m_target, scheme));
    m_palette->update();
}

}  // namespace tavelo
