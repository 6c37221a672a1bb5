#pragma once

#include <QString>

#include "design/ColorScheme.h"
#include "editor/GamepadFillEditorTarget.h"
#include "editor/GamepadFillPopoverTab.h"
#include "model/GamepadFillStyle.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadFillWrites;

// The fill popover's part of the editor's view state: whether it is presented, its active tab and the
// image import's error. Only a tab the user chooses converts the fill (one step); presenting the popover
// or showing a tab never does. Main thread.
class GamepadFillPopoverState {
public:
    GamepadFillPopoverState(GamepadCustomizationEditor& editor, GamepadFillWrites& writes)
        : m_editor(editor), m_writes(writes) {}

    // The tabs and the fill kinds share their order.
    static GamepadFillPopoverTab tabForFill(const GamepadFillStyle& fill);

    // Shows or hides the target's popover. Opening picks the tab of the fill in use before any tab is
    // shown, and clears an old import error; opening never changes the fill.
    void setPresented(const GamepadFillEditorTarget& target, bool presented, ColorScheme scheme);
    // The user chose a tab: it becomes the active one and converts the fill to its kind (one step), from
    // the target's current colour; a fill of that kind already stays as it is.
    void chooseTab(GamepadFillPopoverTab tab, const GamepadFillEditorTarget& target, ColorScheme scheme);
    // An image arrived in the image fill: the Image tab shows it and an old import error goes.
    void showArrivedImage();
    void reportImportError(const QString& message);

private:
    // Converts the fill to the kind of `tab` when it is of another kind; nothing otherwise.
    void adoptFillForTab(GamepadFillPopoverTab tab, const GamepadFillEditorTarget& target,
                         ColorScheme scheme);
    GamepadCustomizationEditor& m_editor;
    GamepadFillWrites& m_writes;
};

}  // namespace tavelo
