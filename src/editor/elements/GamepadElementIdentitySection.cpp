/*
 * Shows which control is selected and edits what belongs to it as a whole: its label, visibility,
 * position lock, reset and deletion. User actions go to the element commands, the layer commands
 * or the editor, and the editor's signals bring control back to refresh(), which sets each widget
 * from the current document. Selected identities come in two kinds that matter here: those with a
 * game button get the label block, and those with the id of an existing custom button get the
 * output host and the delete button. A callback set from outside can supply an extra widget for
 * key bindings, which is rebuilt only when the button it belongs to changes.
 */
#include "editor/elements/GamepadElementIdentitySection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistMenuPicker.h"
#include "design/widgets/GeistSurface.h"
#include "editor/GamepadControlLookups.h"
#include "editor/GamepadControlSelection.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorText.h"

namespace tavelo {

namespace {

constexpr int kSectionSpacing = 12;  // points
constexpr int kBlockSpacing = 8;     // points
constexpr int kBoxPadding = 12;      // points
constexpr int kBoxRadius = 6;        // points
constexpr int kMinimumResetGap = 8;  // points

// Constructing the layout with an owner installs it there, so the owner must not have a layout
// yet.
QVBoxLayout* plainColumn(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

GamepadElementIdentitySection::GamepadElementIdentitySection(GamepadCustomizationEditor& editor,
                                                             ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_commands(editor)
    , m_layers(editor)
    , m_reset(new GeistButton(schemes, QStringLiteral("Reset"), Geist::ButtonVariant::tertiary,
                              Geist::ControlSize::small))
    , m_picker(new GeistMenuPicker(schemes, QStringLiteral("Element")))
    , m_labelBlock(new QWidget)
    , m_labelField(new GeistLineEdit(schemes, Geist::ControlSize::small))
    , m_labelHelp(makeInspectorHelpText(schemes, QString()))
    , m_outputHost(new QWidget)
    , m_keyBindingSlot(new QWidget)
    , m_show(new GeistCheckboxToggle(schemes, QStringLiteral("Show on keypad")))
    , m_lock(new GeistCheckboxToggle(schemes, QStringLiteral("Lock position")))
    , m_delete(new GeistButton(schemes, QString(), Geist::ButtonVariant::error, Geist::ControlSize::small)) {
    auto* resetRow = new QHBoxLayout;
    resetRow->addSpacing(kMinimumResetGap);
    resetRow->addStretch(1);
    resetRow->addWidget(m_reset, 0, Qt::AlignVCenter);

    auto* elementRow = new QHBoxLayout;
    elementRow->setSpacing(kSectionSpacing);
    elementRow->addWidget(makeInspectorTitle(schemes, QStringLiteral("Element")), 0, Qt::AlignVCenter);
    elementRow->addWidget(m_picker, 0, Qt::AlignVCenter);
    elementRow->addStretch(1);

    QVBoxLayout* label = plainColumn(m_labelBlock, kBlockSpacing);
    label->addWidget(makeInspectorTitle(schemes, QStringLiteral("Label")));
    label->addWidget(m_labelField);
    label->addWidget(m_labelHelp);
    m_labelField->setAccessibleName(QStringLiteral("Label"));
    // Both hosts start with an empty layout. refreshKeyBindingSlot() adds its widget through the
    // slot's layout, so that one has to exist before any content is set.
    plainColumn(m_outputHost, kSectionSpacing);
    plainColumn(m_keyBindingSlot, 0);

    auto* box = new GeistSurface(
        schemes,
        GeistSurfaceStyle::rounded(Geist::ColorToken::gray100, Geist::ColorToken::grayAlpha400, kBoxRadius,
                                   QMargins(kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding)));
    box->contentLayout()->setSpacing(kBlockSpacing);
    box->contentLayout()->addWidget(m_show, 0, Qt::AlignLeading);
    box->contentLayout()->addWidget(m_lock, 0, Qt::AlignLeading);
    box->contentLayout()->addWidget(makeInspectorHelpText(
        schemes, QStringLiteral("Locked controls stay selectable but cannot be dragged on the canvas.")));

    QVBoxLayout* layout = plainColumn(this, kSectionSpacing);
    layout->addLayout(resetRow);
    layout->addLayout(elementRow);
    layout->addWidget(m_labelBlock);
    layout->addWidget(m_outputHost);
    layout->addWidget(m_keyBindingSlot);
    layout->addWidget(box);
    layout->addWidget(m_delete, 0, Qt::AlignLeading);

    connect(m_reset, &GeistButton::clicked, this, [this] { m_commands.resetSelectedElement(); });
    // The index is a position in m_pickerIdentities, which refresh() rebuilds in the same order as
    // the titles. Identities are matched by position and not by title, so two controls with the
    // same title stay distinct.
    connect(m_picker, &GeistMenuPicker::activated, this, [this](int index) {
        if (index >= 0 && index < int(m_pickerIdentities.size()))
            m_layers.selectComponent(m_pickerIdentities[index]);
    });
    // Each edit is stored at once, without waiting for Return. An identity without a game button
    // has no label here, so the text is then ignored.
    connect(m_labelField, &GeistLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<GameButton> button = m_editor.selectedControlID().button())
            m_commands.setLabelText(*button, text);
    });
    // Return or leaving the field shows the label as stored (trimmed, cut to length).
    connect(m_labelField, &GeistLineEdit::editingFinished, this, [this] {
        // refresh() leaves a focused field alone, and Return does not take the focus away, so the
        // stored text has to be put back here.
        if (const std::optional<GameButton> button = m_editor.selectedControlID().button())
            m_labelField->setText(m_commands.labelText(*button));
    });
    // The box says "show" while the document records "hidden", hence the negation here and the
    // matching one in refresh(). Listening to clicks and not to state changes keeps the
    // setChecked() calls in refresh() from writing back.
    connect(m_show, &GeistCheckboxToggle::clicked, this,
            [this](bool shown) { m_layers.setControlHidden(m_editor.selectedControlID(), !shown); });
    connect(m_lock, &GeistCheckboxToggle::clicked, this,
            [this](bool locked) { m_layers.setControlLocationLocked(m_editor.selectedControlID(), locked); });
    connect(m_delete, &GeistButton::clicked, this, [this] {
        // An identity without an id is not a custom button, and nothing is deleted. The id is held
        // as a local copy, so it stays valid if the deletion moves the selection.
        if (const std::optional<QUuid> id = m_editor.selectedControlID().uuid())
            m_editor.deleteCustomButton(*id);
    });
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    refresh();
}

void GamepadElementIdentitySection::setKeyBindingContent(KeyBindingContent content) {
    m_keyBindingContent = std::move(content);
    // Forgetting the shown button makes refreshKeyBindingSlot() see a difference, so the new
    // callback is asked for a widget even though the selection has not changed.
    m_shownKeyBindingButton.reset();
    delete m_keyBindingWidget;
    refreshKeyBindingSlot();
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementIdentitySection::~GamepadElementIdentitySection() {
    disconnect(&m_editor, nullptr, this, nullptr);
    // The field can still report the end of editing when it loses focus during destruction, and
    // that handler uses members that are gone by then.
    m_labelField->disconnect(this);
}

// Sets all widgets from the editor's current state. It runs for each document change, including
// those caused by typing in this section, so the steps that would disturb the user are skipped
// when nothing differs.
void GamepadElementIdentitySection::refresh() {
    const GamepadControlIdentity& selected = m_editor.selectedControlID();
    const GamepadCustomization& document = m_editor.customization();

    m_pickerIdentities = controlIdentities(document.normalized());
    QStringList titles;
    for (const GamepadControlIdentity& identity : m_pickerIdentities)
        titles.append(m_commands.controlTitle(identity));
    // Replaces the menu entries only when a title changed, since most refreshes leave the list as
    // it is.
    if (m_picker->options() != titles)
        m_picker->setOptions(titles);
    // The third identity gives index 2. A selection that is not in the list gives -1, and its
    // title is still passed so that the picker can name it.
    const auto chosen = std::find(m_pickerIdentities.begin(), m_pickerIdentities.end(), selected);
    m_picker->setSelection(chosen == m_pickerIdentities.end() ? -1 : int(chosen - m_pickerIdentities.begin()),
                           m_commands.controlTitle(selected));

    const std::optional<GameButton> button = selected.button();
    m_labelBlock->setVisible(button.has_value());
    if (button) {
        // The same text serves as placeholder and in the help line, so an empty field shows the
        // label that will be used in its place.
        const QString recorded = recordedShortcutLabel(m_editor, *button);
        m_labelField->setPlaceholderText(recorded);
        m_labelHelp->setText(QStringLiteral("Leave blank to use the recorded shortcut label (") + recorded +
                             QStringLiteral(")."));
        const QString text = m_commands.labelText(*button);
        // While the user types, the stored text may already be trimmed or cut; writing it back
        // would change the text under the cursor. Equal text is skipped too, because setting it
        // again would move the cursor for nothing.
        if (!m_labelField->hasFocus() && m_labelField->text() != text)
            m_labelField->setText(text);
    }

    // Needs both an id and a matching button in the document. If either is missing, the result is
    // empty and the custom-only parts are hidden.
    const std::optional<GamepadCustomButton> custom =
        selected.uuid() ? customButton(document, *selected.uuid()) : std::nullopt;
    m_outputHost->setVisible(custom.has_value());
    m_delete->setVisible(custom.has_value());
    if (custom)
        m_delete->setText(QStringLiteral("Delete ") + kindTitle(*custom));

    m_show->setChecked(!m_layers.isControlHidden(selected));
    m_lock->setChecked(m_layers.isControlLocationLocked(selected));
    refreshKeyBindingSlot();
}

// Without a callback the button counts as absent, which leaves the slot hidden.
void GamepadElementIdentitySection::refreshKeyBindingSlot() {
    const std::optional<GameButton> button =
        m_keyBindingContent ? m_commands.selectedKeyBindingButton() : std::nullopt;
    // Keeping the widget while the button stays the same lets it survive the refreshes its own
    // edits cause, together with its focus and unsaved input. Going from a button to an element
    // without one deletes the widget and creates none.
    if (button != m_shownKeyBindingButton) {
        delete m_keyBindingWidget;
        m_keyBindingWidget = button ? m_keyBindingContent(*button) : nullptr;
        // The callback may return null. Otherwise adding the widget to the layout makes the slot
        // its parent.
        if (m_keyBindingWidget)
            m_keyBindingSlot->layout()->addWidget(m_keyBindingWidget);
        m_shownKeyBindingButton = button;
    }
    m_keyBindingSlot->setVisible(m_keyBindingWidget != nullptr);
}

}  // namespace tavelo
