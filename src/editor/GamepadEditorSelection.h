#pragma once

#include <functional>

#include "editor/GamepadControlSelection.h"
#include "model/GamepadCustomization.h"

namespace tavelo {

// The editor's one control selection, shared by the canvas, the Layers list and the inspector; says when
// it changed. No widget.
class GamepadEditorSelection {
public:
    explicit GamepadEditorSelection(std::function<void()> changed) : m_changed(std::move(changed)) {}

    const GamepadControlSelection& selection() const { return m_selection; }
    // Takes the selection; tells only when it differs from the one held.
    void set(const GamepadControlSelection& selection);
    // Repairs the selection against the document as it now is.
    void reconcile(const GamepadCustomization& document);
    // Empties the multi-selection and deactivates it; the primary stays.
    void clear();
    // An element is selected: the selection is active, holds its primary, and the document (normalised,
    // as the write path gives it) has that control.
    bool hasSelectedElement(const GamepadCustomization& normalized) const;

private:
    std::function<void()> m_changed;
    GamepadControlSelection m_selection;
};

}  // namespace tavelo
