/*
 * Holds one selection value and routes each change through set, so a repair or a clear that alters
 * nothing does not run the callback.
 */
#include "editor/GamepadEditorSelection.h"

#include <algorithm>

namespace tavelo {

void GamepadEditorSelection::set(const GamepadControlSelection& selection) {
    if (selection == m_selection)
        return;
    m_selection = selection;
    m_changed();
}

void GamepadEditorSelection::reconcile(const GamepadCustomization& document) {
    set(reconciledControlSelection(m_selection, document));
}

void GamepadEditorSelection::clear() {
    GamepadControlSelection cleared = m_selection;
    cleared.members.clear();
    cleared.isActive = false;
    set(cleared);
}

bool GamepadEditorSelection::hasSelectedElement(const GamepadCustomization& normalized) const {
    if (!m_selection.isActive || !m_selection.members.contains(m_selection.primary))
        return false;
    // A selection is not repaired until reconcile runs, so its primary may name a control this
    // document lacks.
    const std::vector<GamepadControlIdentity> existing = controlIdentities(normalized);
    return std::find(existing.begin(), existing.end(), m_selection.primary) != existing.end();
}

}  // namespace tavelo
