/*
 * Brings the editor's working copy, device frame and orientation in line with the host's setups
 * and document. One method takes in published setups, one fits the frame to the connected device,
 * one loads the selected setup's layout, and one follows the document's frame. Each runs inside an
 * Operation and compares before it changes anything, so taking in a state the editor already has
 * ends without a write or a signal.
 */
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

namespace {

const QString kUntitled = QStringLiteral("Untitled");

}  // namespace

void GamepadCustomizationEditor::syncExternalProfiles() {
    Operation operation(*this);
    const HostSetups& external = m_externalSetups;
    // The three values describe one state and are taken together; while one is missing the working
    // copy stays as it is.
    if (!external.profiles || !external.selectedProfileID || !external.defaultProfileID)
        return;
    // The host usually publishes exactly what the editor committed; the working copy is normalised
    // already, so an equal list needs no second normalisation to tell that nothing changed.
    if (*external.profiles == m_profiles && *external.selectedProfileID == m_selectedProfileID &&
        *external.defaultProfileID == m_defaultProfileID) {
        return;
    }
    const auto state = GamepadConfigurationProfilePersistence::resolvedState(
        external.profiles->toVector(), external.selectedProfileID, external.defaultProfileID,
        customization().normalized(), *m_clock);
    // Lists that differed as published can still resolve to the working copy. Stopping here spares
    // the views a refresh.
    if (m_profiles == state.profiles && m_selectedProfileID == state.activeProfileID &&
        m_defaultProfileID == state.defaultProfileID) {
        return;
    }
    // Must be read before m_selectedProfileID is overwritten below; afterwards the two would
    // always match and a switch of setup would go unnoticed.
    const bool sameSelection = m_selectedProfileID == state.activeProfileID;
    m_profiles = state.profiles;
    m_selectedProfileID = state.activeProfileID;
    m_defaultProfileID = state.defaultProfileID;
    if (sameSelection) {
        m_selectedProfileIDs = existingSelectedProfileIDs(m_selectedProfileIDs);
    } else {
        m_selectedProfileIDs.clear();
        m_isSelectedProfileExpanded = true;
    }
    // Only the same setup keeps the draft. After a switch the typed text belongs to the setup left
    // behind, so it is replaced even while the field has focus.
    if (sameSelection && m_isProfileNameFieldFocused) {
        // The name being typed stays as typed.
        setupsDidChange();
        reconcileControlSelection(customization());
        return;
    }
    const GamepadConfigurationProfile* selected = selectedProfile();
    m_selectedProfileNameDraft = selected ? selected->name : kUntitled;
    setupsDidChange();
    // Within one setup the selected controls may still exist and are checked against the document;
    // after a switch they belong to another layout.
    if (sameSelection)
        reconcileControlSelection(customization());
    else
        clearControlSelection();
}

void GamepadCustomizationEditor::restoreDeviceFrameOnAppear() {
    Operation operation(*this);
    if (m_preferences.didChooseDeviceFrameManually())
        return;
    const QString id = customization().deviceCanvas.frameID.trimmed();
    // A blank id and one that resolves to no frame both count as the default frame, so the
    // connected device may still replace them.
    const std::optional<GamepadEditorDeviceFrame> named =
        id.isEmpty() ? std::nullopt : GamepadEditorDeviceFrame::resolve(id);
    const QString candidate = named ? named->id() : GamepadEditorDeviceFrame::defaultFrameID.toString();
    // A document that names any frame but the default one keeps it.
    if (candidate != GamepadEditorDeviceFrame::defaultFrameID || !m_connectedDeviceInfo)
        return;
    const GamepadEditorDeviceFrame current = resolvedFrame();
    const std::optional<GamepadEditorDeviceFrame> matched =
        GamepadEditorDeviceFrame::matching(*m_connectedDeviceInfo, current.orientation);
    if (!matched || matched->id() == current.id())
        return;
    // A failed store is logged and no more; the document takes the matched frame all the same.
    if (const Result<void> stored = m_preferences.setDeviceFrameRawValue(matched->id()); !stored)
        qWarning("The editor's device frame could not be stored: %s", qUtf8Printable(stored.error()));
    // In the same orientation the layout stays and just its frame id changes. Otherwise the
    // setup's layout for the other orientation has to be loaded, which switchProfileOrientation
    // does after storing the current one.
    if (matched->orientation == m_selectedProfileOrientation) {
        GamepadCustomization document = customization();
        document.deviceCanvas.frameID = matched->id();
        applyCustomizationChange(document, std::nullopt, std::nullopt, std::nullopt);
        updateCanvasLayoutSize(matched->canvasSize().width(), matched->canvasSize().height());
    } else {
        switchProfileOrientation(matched->orientation, *matched);
    }
}

void GamepadCustomizationEditor::alignCustomizationWithSelectedProfile() {
    Operation operation(*this);
    const GamepadConfigurationProfile* selected = selectedProfile();
    if (!selected)
        return;
    // The orientation comes from the resolved frame, and it decides which of the setup's layouts
    // is loaded.
    const GamepadEditorDeviceOrientation orientation = resolvedFrame().orientation;
    if (std::exchange(m_selectedProfileOrientation, orientation) != orientation)
        setupsDidChange();
    const GamepadCustomization layout = selected->customizationForOrientation(orientation);
    if (layout == customization().normalized())
        return;
    applyCustomizationChange(layout, std::nullopt, std::nullopt, std::nullopt);
}

void GamepadCustomizationEditor::deviceCanvasDidChange() {
    Operation operation(*this);
    const GamepadEditorDeviceFrame frame = resolvedFrame();
    if (std::exchange(m_selectedProfileOrientation, frame.orientation) != frame.orientation)
        setupsDidChange();
    // Runs even when the orientation stayed the same, since two frames of one orientation can
    // differ in size.
    updateCanvasLayoutSize(frame.canvasSize().width(), frame.canvasSize().height());
}

}  // namespace tavelo
