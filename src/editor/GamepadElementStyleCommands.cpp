/*
 * Copies a control's look to the editor's view state, pastes it onto the selection, and reads and
 * sets the named style and the icon. The clipboard is kept apart from the document, so copying
 * changes no keypad data. Pasting and icon edits change a copy of the document and apply it once,
 * while a named style is set by the editor itself.
 */
#include "editor/GamepadElementStyleCommands.h"

#include "designer/GamepadControlLayoutAccess.h"
#include "editor/GamepadCustomizationEditor.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

constexpr qsizetype kLongestTextIcon = 2;  // user-perceived characters

}  // namespace

void applyIconText(GamepadButtonCustomization& layout, const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        layout.icon.reset();
        return;
    }
    // "A1" has two characters and becomes text, while "star" has four and is taken as a symbol
    // name. Whether such a symbol exists is not checked here.
    layout.icon = text::graphemeCount(value) <= kLongestTextIcon
                      ? GamepadControlIcon::textIcon(value, GamepadControlIconPlacement::center)
                      : GamepadControlIcon::symbolIcon(value, GamepadControlIconPlacement::center);
}

void GamepadElementStyleCommands::copyElementStyle() {
    const GamepadButtonCustomization style =
        controlLayout(m_editor.customization(), m_editor.selectedControlID()).copiedStyle();
    m_editor.updateViewState([&style](GamepadEditorViewState& state) { state.copiedElementStyle = style; });
}

bool GamepadElementStyleCommands::canPasteElementStyle() const {
    return m_editor.viewState().copiedElementStyle.has_value();
}

void GamepadElementStyleCommands::pasteElementStyle() {
    const std::optional<GamepadButtonCustomization> style = m_editor.viewState().copiedElementStyle;
    if (!style)
        return;
    // This is a copy, so adding the primary control below does not alter the editor's selection.
    GamepadControlIdentitySet targets = m_editor.selectedControlIDs();
    if (targets.empty())
        targets.insert(m_editor.selectedControlID());
    GamepadCustomization document = m_editor.customization();
    bool anyTarget = false;
    for (const GamepadControlIdentity& target : targets) {
        // The |= evaluates the call for every target; a short-circuiting || would stop pasting
        // after the first success.
        anyTarget |= changeControlLayout(
            document, target, [&style](GamepadButtonCustomization& layout) { layout.applyStyle(*style); });
    }
    // Applying once after the loop makes the paste a single change, and none is made if no target
    // was found.
    if (anyTarget)
        m_editor.applyCustomizationChange(document);
}

QStringList GamepadElementStyleCommands::styleOptions() const {
    QStringList options{QString()};
    for (const GamepadStyleToken& token : m_editor.customization().styleLibrary.normalized())
        options.append(token.id);
    return options;
}

QString GamepadElementStyleCommands::styleOptionTitle(const QString& option) const {
    if (option.isEmpty())
        return QStringLiteral("Local overrides");
    // An id that the library no longer holds falls through to the id itself, so the picker still
    // has something to show.
    if (const std::optional<GamepadStyleToken> token = m_editor.customization().styleLibrary.token(option))
        return token->name;
    return option;
}

QString GamepadElementStyleCommands::selectedStyleID(const GamepadControlIdentity& identity) const {
    // No named style reads as the empty option that styleOptions puts first.
    return controlLayout(m_editor.customization(), identity).styleID.value_or(QString());
}

void GamepadElementStyleCommands::setStyleID(const GamepadControlIdentity& identity, const QString& option) {
    m_editor.setStyleID(identity, option);
}

QString GamepadElementStyleCommands::iconText(const GamepadControlIdentity& identity) const {
    const std::optional<GamepadControlIcon> icon = controlLayout(m_editor.customization(), identity).icon;
    return icon ? icon->value : QString();
}

void GamepadElementStyleCommands::setIconText(const GamepadControlIdentity& identity, const QString& text) {
    GamepadCustomization document = m_editor.customization();
    if (!changeControlLayout(document, identity,
                             [&text](GamepadButtonCustomization& layout) { applyIconText(layout, text); }))
        return;
    m_editor.applyCustomizationChange(document);
}

}  // namespace tavelo
