/*
 * Connects the style controls to the style commands: two buttons copy and paste, the picker
 * assigns a style, and the text field writes an icon. The handlers look up the selected control
 * when they run, so the widgets are never rebuilt for a new selection. Editor signals lead back to
 * refresh, which sets the Paste button, chooses between picker and help text, and updates the icon
 * text. The picker works by position, so its titles must keep the order of the option list.
 */
#include "editor/elements/GamepadElementStyleSection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorText.h"

namespace tavelo {

namespace {

constexpr int kSectionSpacing = 12;  // points
constexpr int kButtonSpacing = 8;    // points

}  // namespace

GamepadElementStyleSection::GamepadElementStyleSection(GamepadCustomizationEditor& editor,
                                                       ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_commands(editor)
    , m_copy(new GeistButton(schemes, QStringLiteral("Copy Style"), Geist::ButtonVariant::secondary,
                             Geist::ControlSize::small))
    , m_paste(new GeistButton(schemes, QStringLiteral("Paste Style"), Geist::ButtonVariant::secondary,
                              Geist::ControlSize::small))
    , m_picker(new GeistMenuPicker(schemes, QStringLiteral("Style")))
    , m_noStyles(
          makeInspectorHelpText(schemes, QStringLiteral("Create named styles from the CLI for now, then "
                                                        "apply them here or paste visual overrides "
                                                        "between elements.")))
    , m_icon(new GeistLineEdit(schemes, Geist::ControlSize::small)) {
    auto* clipboard = new QHBoxLayout;
    clipboard->setSpacing(kButtonSpacing);
    clipboard->addWidget(m_copy, 0, Qt::AlignVCenter);
    clipboard->addWidget(m_paste, 0, Qt::AlignVCenter);
    clipboard->addStretch(1);
    m_icon->setPlaceholderText(QStringLiteral("SF Symbol or text icon"));
    m_icon->setAccessibleName(QStringLiteral("Icon"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSectionSpacing);
    layout->addLayout(clipboard);
    layout->addWidget(m_picker, 0, Qt::AlignLeading);
    layout->addWidget(m_noStyles);
    layout->addWidget(m_icon);

    connect(m_copy, &GeistButton::clicked, this, [this] { m_commands.copyElementStyle(); });
    connect(m_paste, &GeistButton::clicked, this, [this] { m_commands.pasteElementStyle(); });
    connect(m_picker, &GeistMenuPicker::activated, this, [this](int index) {
        // The picker reports a position, not an identifier, so the list is read again and the
        // index checked against it. With three options, 2 selects the last, while -1 or 3 writes
        // nothing.
        const QStringList options = m_commands.styleOptions();
        if (index >= 0 && index < options.size())
            m_commands.setStyleID(m_editor.selectedControlID(), options[index]);
    });
    connect(m_icon, &GeistLineEdit::textEdited, this,
            [this](const QString& text) { m_commands.setIconText(m_editor.selectedControlID(), text); });
    // Return or leaving the field shows the icon as stored.
    connect(m_icon, &GeistLineEdit::editingFinished, this,
            [this] { m_icon->setText(m_commands.iconText(m_editor.selectedControlID())); });
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::viewStateChanged, this, [this] { refresh(); });
    // The first refresh must follow the layout calls, which make the picker and help text children
    // of this widget. Calling setVisible(true) on a widget without a parent would open it as a
    // window of its own.
    refresh();
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementStyleSection::~GamepadElementStyleSection() {
    disconnect(&m_editor, nullptr, this, nullptr);
    // The icon field's handlers use m_commands, which is destroyed before the QWidget destructor
    // deletes the field. Without this, an editingFinished sent during deletion would reach a dead
    // member.
    m_icon->disconnect(this);
}

void GamepadElementStyleSection::refresh() {
    const GamepadControlIdentity& selected = m_editor.selectedControlID();
    m_paste->setEnabled(m_commands.canPasteElementStyle());

    const QStringList options = m_commands.styleOptions();
    // A list with a single entry counts as having no styles to choose from, so one option shows
    // the help text and two or more show the picker.
    const bool hasStyles = options.size() > 1;
    m_picker->setVisible(hasStyles);
    m_noStyles->setVisible(!hasStyles);
    if (hasStyles) {
        QStringList titles;
        for (const QString& option : options)
            titles.append(m_commands.styleOptionTitle(option));
        // Refresh runs on many editor changes, so the picker's options are replaced only when the
        // titles differ.
        if (m_picker->options() != titles)
            m_picker->setOptions(titles);
        const QString current = m_commands.selectedStyleID(selected);
        // indexOf gives -1 when the current style is not among the options. The title is passed
        // separately, so the picker still receives a text for it.
        m_picker->setSelection(int(options.indexOf(current)), m_commands.styleOptionTitle(current));
    }

    const QString icon = m_commands.iconText(selected);
    // The focus check keeps a refresh that arrives during typing from replacing the text. The
    // editingFinished handler brings in the stored icon afterwards.
    if (!m_icon->hasFocus() && m_icon->text() != icon)
        m_icon->setText(icon);
}

}  // namespace tavelo
