/*
 * Keeps a text field and the editor's shared name draft in step, in both directions. Typing writes
 * the draft, and the editor's setupsChanged signal brings it back through refresh, so several
 * fields can show one draft. An event filter tells the editor when the field gains or loses the
 * focus, while Return commits the draft directly. A focus request reaches each field, and
 * fieldToFocus decides which one acts on it.
 */
#include "editor/views/GamepadSetupNameField.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

GamepadSetupNameField::GamepadSetupNameField(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                             Placement placement, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_placement(placement)
    , m_field(new GeistLineEdit(schemes, Geist::ControlSize::small)) {
    using Color = Geist::ColorToken;
    using Type = Geist::TypographyToken;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new GeistLabel(schemes, QStringLiteral("NAME"), Type::label12, Color::gray900));
    m_field->setPlaceholderText(QStringLiteral("Setup name"));
    m_field->setAccessibleName(QStringLiteral("Keypad setup name"));
    layout->addWidget(m_field);
    auto* hint =
        new GeistLabel(schemes, QStringLiteral("Press Return or click away to save this setup name."),
                       Type::copy13, Color::gray900);
    hint->setMaximumLineCount(0);
    layout->addWidget(hint);

    m_field->installEventFilter(this);
    // textEdited fires for the user's edits and not for setText, so the text set by refresh is
    // never written back as a new draft.
    connect(m_field, &QLineEdit::textEdited, &editor,
            [&editor](const QString& draft) { editor.setups().setSelectedProfileNameDraft(draft); });
    connect(m_field, &QLineEdit::returnPressed, &editor,
            [&editor] { editor.setups().commitProfileNameDraft(); });
    connect(&editor, &GamepadCustomizationEditor::setupsChanged, this, &GamepadSetupNameField::refresh);
    // Every field hears the request and all of them choose the same one, so the focus lands once.
    connect(&editor, &GamepadCustomizationEditor::profileNameFieldFocusRequested, this, [this] {
        if (fieldToFocus() == this)
            takeFocus();
    });
    // The signal reports later changes, so the current draft is read once here.
    refresh();
}

const GamepadSetupNameField* GamepadSetupNameField::fieldToFocus() const {
    const GamepadSetupNameField* chosen = nullptr;
    QList<GamepadSetupNameField*> fields = window()->findChildren<GamepadSetupNameField*>();
    // findChildren searches below the window and leaves the window itself out, so a field that is
    // its own window is added by hand.
    if (auto* alone = qobject_cast<GamepadSetupNameField*>(window()))
        fields.prepend(alone);
    for (const GamepadSetupNameField* field : fields) {
        if (&field->m_editor != &m_editor || !field->isVisible())
            continue;
        // The first visible field is taken, and a setupsList field replaces it just when it has
        // another placement: for inspector, setupsList, setupsList the second is chosen.
        if (!chosen ||
            (field->m_placement == Placement::setupsList && chosen->m_placement != Placement::setupsList))
            chosen = field;
    }
    return chosen;
}

void GamepadSetupNameField::takeFocus() {
    // A field scrolled out of sight is brought into view first.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // The walk goes on past the first scroll area, innermost outward, so nested areas all
        // bring the field into view.
        if (auto* scroll = qobject_cast<QScrollArea*>(ancestor))
            scroll->ensureWidgetVisible(m_field);
    }
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->selectAll();
}

void GamepadSetupNameField::refresh() {
    // Only a text that differs is set, so the cursor and selection of a field being typed in stay put.
    if (m_field->text() != m_editor.setups().selectedProfileNameDraft())
        m_field->setText(m_editor.setups().selectedProfileNameDraft());
}

bool GamepadSetupNameField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn)
            m_editor.setups().setProfileNameFieldFocused(true);
        else if (event->type() == QEvent::FocusOut)
            m_editor.setups().setProfileNameFieldFocused(false);
    }
    // The event is watched, not consumed, so the field still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavelo
