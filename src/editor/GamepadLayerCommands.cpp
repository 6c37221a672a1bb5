/*
 * Backs the layer list with rows derived from the current document and with edits to single
 * controls. Each edit changes a local copy of the document and hands it to the editor, which is
 * the only way the change takes effect. The rows are cached beside the sources they were built
 * from, so no edit here has to invalidate them.
 */
#include "editor/GamepadLayerCommands.h"

#include "designer/GamepadControlLayoutAccess.h"
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

std::vector<GamepadEditorComponentItem> GamepadLayerCommands::items() const {
    GamepadComponentItemSources sources =
        componentItemSources(m_editor.customization(), m_editor.defaultLabelProvider());
    // The sources are gathered on every call and compared by value; only a difference, or the
    // first call, rebuilds the rows.
    if (!m_rows || m_rows->sources != sources) {
        std::vector<GamepadEditorComponentItem> items = componentItems(sources);
        // The rows are built before this line because the move empties the sources they are read
        // from.
        m_rows = Rows{std::move(sources), std::move(items)};
    }
    return m_rows->items;
}

void GamepadLayerCommands::selectComponent(const GamepadControlIdentity& identity) {
    // The identity is given twice, as the primary control and as the sole member of the set, so
    // any earlier multiple selection is replaced.
    m_editor.setControlSelection(GamepadControlSelection{identity, {identity}, true});
}

void GamepadLayerCommands::bringForward(const GamepadControlIdentity& identity) {
    GamepadCustomization document = m_editor.customization();
    document.bringLayerForward(identity);
    m_editor.applyCustomizationChange(document, std::nullopt, std::nullopt,
                                      GamepadCustomizationEditor::editKeypadActionName);
}

void GamepadLayerCommands::sendBackward(const GamepadControlIdentity& identity) {
    GamepadCustomization document = m_editor.customization();
    document.sendLayerBackward(identity);
    m_editor.applyCustomizationChange(document, std::nullopt, std::nullopt,
                                      GamepadCustomizationEditor::editKeypadActionName);
}

bool GamepadLayerCommands::isControlLocationLocked(const GamepadControlIdentity& identity) const {
    return controlLayout(m_editor.customization(), identity).isLocationLocked;
}

void GamepadLayerCommands::setControlLocationLocked(const GamepadControlIdentity& identity, bool locked) {
    GamepadCustomization document = m_editor.customization();
    // A false result drops the edited copy, so the editor is not called at all.
    if (changeControlLayout(document, identity, [locked](GamepadButtonCustomization& layout) {
            layout.isLocationLocked = locked;
        }))
        m_editor.applyCustomizationChange(document);
}

bool GamepadLayerCommands::isControlHidden(const GamepadControlIdentity& identity) const {
    return controlLayout(m_editor.customization(), identity).isHidden;
}

void GamepadLayerCommands::setControlHidden(const GamepadControlIdentity& identity, bool hidden) {
    GamepadCustomization document = m_editor.customization();
    if (changeControlLayout(document, identity,
                            [hidden](GamepadButtonCustomization& layout) { layout.isHidden = hidden; }))
        m_editor.applyCustomizationChange(document);
}

}  // namespace tavelo
