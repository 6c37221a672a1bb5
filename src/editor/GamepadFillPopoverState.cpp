/*
 * Keeps the popover's view state and the target's fill in agreement. View changes go through the
 * editor's updateViewState, while a fill conversion goes from the read functions to the matching
 * write. The background and control popovers have separate presented flags but share one active
 * tab and one import error, so opening either sets the tab afresh and clears the error.
 */
#include "editor/GamepadFillPopoverState.h"

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillReads.h"
#include "editor/GamepadFillWrites.h"

namespace tavelo {

// The cast relies on equal numbering: a kind with value 2 gives the tile tab. Reordering one enum
// alone would still compile and open the wrong tab.
GamepadFillPopoverTab GamepadFillPopoverState::tabForFill(const GamepadFillStyle& fill) {
    return GamepadFillPopoverTab(quint8(fill.kind()));
}

void GamepadFillPopoverState::setPresented(const GamepadFillEditorTarget& target, bool presented,
                                           ColorScheme scheme) {
    // The tab is chosen from the fill before the popover shows any tab, so no tab left active from an
    // earlier opening converts the fill.
    const GamepadFillPopoverTab tab =
        tabForFill(GamepadFillReads::currentFill(m_editor.customization(), target, scheme));
    m_editor.updateViewState([&](GamepadEditorViewState& state) {
        (target.isBackground() ? state.isBackgroundColorPopoverPresented
                               : state.isFillColorPopoverPresented) = presented;
        if (presented) {
            state.activeFillPopoverTab = tab;
            state.fillImageImportError.reset();
        } else {
            // Closing also dismisses the importer, but leaves the active tab and error as they are
            // until the next opening.
            state.isFillImageImporterPresented = false;
        }
    });
}

void GamepadFillPopoverState::chooseTab(GamepadFillPopoverTab tab, const GamepadFillEditorTarget& target,
                                        ColorScheme scheme) {
    m_editor.updateViewState([&](GamepadEditorViewState& state) { state.activeFillPopoverTab = tab; });
    adoptFillForTab(tab, target, scheme);
}

void GamepadFillPopoverState::adoptFillForTab(GamepadFillPopoverTab tab,
                                              const GamepadFillEditorTarget& target, ColorScheme scheme) {
    const GamepadCustomization& document = m_editor.customization();
    // Without this return, choosing the tab of the fill in use would write the same fill again.
    if (tabForFill(GamepadFillReads::currentFill(document, target, scheme)) == tab)
        return;
    switch (tab) {
        case GamepadFillPopoverTab::solid:
            m_writes.setColor(GamepadFillReads::currentColor(document, target, scheme), target, scheme);
            return;
        // From a solid fill, currentGradient finds no gradient and builds default stops from the
        // current colour, which are then stored.
        case GamepadFillPopoverTab::gradient:
            m_writes.setGradient(GamepadFillReads::currentGradient(document, target, scheme), target, scheme);
            return;
        case GamepadFillPopoverTab::tile:
            m_writes.setTileFill(GamepadFillReads::currentTileFill(document, target, scheme), target, scheme);
            return;
        case GamepadFillPopoverTab::image:
            // The fill is of another kind here, so an empty image fill is written and the earlier
            // colour is not carried over.
            m_writes.setImageFill(GamepadFillReads::currentImageFill(document, target, scheme), target,
                                  scheme);
            return;
    }
}

void GamepadFillPopoverState::showArrivedImage() {
    m_editor.updateViewState([](GamepadEditorViewState& state) {
        state.activeFillPopoverTab = GamepadFillPopoverTab::image;
        state.fillImageImportError.reset();
    });
}

void GamepadFillPopoverState::reportImportError(const QString& message) {
    m_editor.updateViewState([&](GamepadEditorViewState& state) { state.fillImageImportError = message; });
}

}  // namespace tavelo
