/*
 * Shows the setup buttons and wires the rename, duplicate, delete and reset clicks to the editor.
 * `setupsChanged` drives `refresh`, which sets titles and enabled states from the effective
 * selection and then calls `arrangeButtons` to choose a row or a column. A resize goes straight to
 * `arrangeButtons`, which remembers the width and labels it last worked from.
 */
#include "editor/views/GamepadSetupActions.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include "design/widgets/GeistButton.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadMakeDefaultButton.h"

namespace tavelo {

namespace {

using Variant = Geist::ButtonVariant;
using Size = Geist::ControlSize;

}  // namespace

GamepadSetupActions::GamepadSetupActions(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                         QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_makeDefault(new GamepadMakeDefaultButton(editor, schemes))
    , m_rename(new GeistButton(schemes, QStringLiteral("Rename"), Variant::secondary, Size::small))
    , m_duplicate(new GeistButton(schemes, QStringLiteral("Duplicate"), Variant::secondary, Size::small))
    , m_delete(new GeistButton(schemes, QStringLiteral("Delete"), Variant::tertiary, Size::small))
    , m_reset(new GeistButton(schemes, QStringLiteral("Reset Current Setup"), Variant::tertiary, Size::small))
    , m_buttons(new QBoxLayout(QBoxLayout::LeftToRight)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_buttons->setSpacing(8);
    for (GeistButton* button : {m_makeDefault, m_rename, m_duplicate, m_delete})
        m_buttons->addWidget(button, 0, Qt::AlignLeft);
    // Takes the spare room, so the buttons stay together at the start instead of spreading out.
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
    layout->addWidget(m_reset, 0, Qt::AlignLeft);

    // The editor is the context object of these connections: they end with it, so the captured
    // reference is not used after its destruction.
    connect(m_rename, &QAbstractButton::clicked, &editor,
            [&editor] { editor.setups().renameSelectedProfile(); });
    // The selection of the moment of the click, not of the last refresh.
    connect(m_duplicate, &QAbstractButton::clicked, &editor,
            [&editor] { editor.setups().duplicateProfiles(editor.setups().effectiveSelectedProfileIDs()); });
    connect(m_delete, &QAbstractButton::clicked, &editor,
            [&editor] { editor.setups().deleteProfiles(editor.setups().effectiveSelectedProfileIDs()); });
    connect(m_reset, &QAbstractButton::clicked, &editor, &GamepadCustomizationEditor::resetCurrentSetup);
    connect(&editor, &GamepadCustomizationEditor::setupsChanged, this, &GamepadSetupActions::refresh);
    refresh();
}

void GamepadSetupActions::refresh() {
    const GamepadEditorSetups::ProfileIDSet selection = m_editor.setups().effectiveSelectedProfileIDs();
    const bool several = selection.size() >= 2;
    // Renaming takes exactly one setup, so an empty selection disables it as well as one of two or
    // more.
    m_rename->setEnabled(selection.size() == 1);
    m_duplicate->setText(several ? QStringLiteral("Duplicate Selected") : QStringLiteral("Duplicate"));
    m_delete->setText(several ? QStringLiteral("Delete Selected") : QStringLiteral("Delete"));
    m_delete->setEnabled(m_editor.setups().canDeleteProfiles(selection));
    // Comes after the titles, since they decide how much width a row needs: "Duplicate Selected"
    // may no longer fit where "Duplicate" did.
    arrangeButtons();
}

bool GamepadSetupActions::buttonsInOneRow() const {
    return m_buttons->direction() == QBoxLayout::LeftToRight;
}

void GamepadSetupActions::arrangeButtons() {
    // Only the labels and the room change the arrangement; most changes of the setups (each step of a
    // drag on the canvas) leave both as they were.
    const Arranged arranged{width(),
                            {m_makeDefault->text(), m_rename->text(), m_duplicate->text(), m_delete->text()}};
    // The remembered width starts at -1, which no widget has, so the first call gets past this
    // check.
    if (arranged == m_arranged)
        return;
    m_arranged = arranged;
    // Four buttons have three gaps. With hints of 90, 60, 70 and 50 and a spacing of 8 the row
    // needs 270 + 24 = 294: a width of 294 still gives a row, 293 a column.
    int rowWidth = 3 * m_buttons->spacing();
    // Size hints do not depend on the layout's direction, so a stacked group can tell when a row
    // fits again.
    for (GeistButton* button : {m_makeDefault, m_rename, m_duplicate, m_delete})
        rowWidth += button->sizeHint().width();
    const QBoxLayout::Direction direction =
        rowWidth <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_buttons->direction() != direction)
        m_buttons->setDirection(direction);
}

void GamepadSetupActions::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeButtons();
}

}  // namespace tavelo
