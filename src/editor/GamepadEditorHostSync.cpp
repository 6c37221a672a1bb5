/*
 * Takes what the host reports into the editor and carries the editor's orientation and canvas size
 * along with it. The two host reports only mark work at the gate, which runs the matching handler
 * at once when idle or after the outermost operation otherwise. Handlers and direct calls share
 * one device frame, the one the document names: it decides the orientation the setups follow and
 * the size the canvas shows.
 */
#include "editor/GamepadEditorHostSync.h"

#include "editor/GamepadEditorDesignerPort.h"

namespace tavelo {

// The host must already hold its document here, because the starting frame id is read from it.
// That frame counts as seen, so a first report naming the same frame does not resize the canvas.
GamepadEditorHostSync::GamepadEditorHostSync(Dependencies dependencies, Hooks hooks)
    : m_dependencies(dependencies)
    , m_hooks(std::move(hooks))
    , m_lastSeenFrameID(customization().deviceCanvas.frameID) {}

void GamepadEditorHostSync::setExternalSetups(GamepadEditorSetups::HostSetups setups) {
    // Handed over before the report: with no operation running, the report is processed before it
    // returns, and the handler adopts whatever the setups hold by then.
    m_dependencies.setups->setHostSetups(std::move(setups));
    m_dependencies.gate->reportHostSetups();
}

void GamepadEditorHostSync::hostCustomizationDidChange() {
    m_dependencies.gate->reportHostCustomizationChange();
}

void GamepadEditorHostSync::setConnectedDeviceInfo(const std::optional<ControllerClientDeviceInfo>& device) {
    Scope scope(*m_dependencies.gate);
    // Stored first, since the frame restoration below reads it.
    m_connectedDeviceInfo = device;
    restoreDeviceFrameOnAppear();
}

void GamepadEditorHostSync::editorDidAppear() {
    Scope scope(*m_dependencies.gate);
    // The frame comes first because the alignment takes its orientation from the frame the
    // document names; the other way round it would load the layout for the frame being replaced.
    restoreDeviceFrameOnAppear();
    alignCustomizationWithSelectedProfile();
}

void GamepadEditorHostSync::switchProfileOrientation(GamepadEditorDeviceOrientation orientation,
                                                     const GamepadEditorDeviceFrame& frame) {
    Scope scope(*m_dependencies.gate);
    m_dependencies.setups->switchProfileOrientation(orientation, frame);
    m_hooks.showCanvasSize(frame.canvasSize());
}

void GamepadEditorHostSync::handleHostCustomizationChange() {
    const GamepadCustomization& document = customization();
    // A document written by the editor already agrees with the selection; one from outside (the phone,
    // another process, a server-side undo) may have removed or hidden selected controls.
    m_dependencies.selection->reconcile(document);
    // Only a change of frame reaches the setups' orientation and the canvas size, so an edit that
    // merely moves a control leaves both alone.
    if (document.deviceCanvas.frameID != m_lastSeenFrameID) {
        m_lastSeenFrameID = document.deviceCanvas.frameID;
        deviceCanvasDidChange();
    }
    m_hooks.customizationChanged();
}

void GamepadEditorHostSync::syncExternalProfiles() {
    Scope scope(*m_dependencies.gate);
    // An edit of the setup on screen keeps the selection as far as its controls still exist;
    // another setup has other controls, so the selection is dropped.
    switch (m_dependencies.setups->adoptHostSetups()) {
        case GamepadEditorSetups::Adoption::unchanged:
            return;
        case GamepadEditorSetups::Adoption::sameSetupEdited:
            m_dependencies.selection->reconcile(customization());
            return;
        case GamepadEditorSetups::Adoption::otherSetupEdited:
            m_dependencies.selection->clear();
            return;
    }
}

void GamepadEditorHostSync::restoreDeviceFrameOnAppear() {
    Scope scope(*m_dependencies.gate);
    GamepadEditorPreferences& preferences = *m_dependencies.preferences;
    if (preferences.didChooseDeviceFrameManually())
        return;
    const QString id = customization().deviceCanvas.frameID.trimmed();
    // An empty id and one that does not resolve both count as the default frame, so such a
    // document can still take the phone's frame.
    const std::optional<GamepadEditorDeviceFrame> named =
        id.isEmpty() ? std::nullopt : GamepadEditorDeviceFrame::resolve(id);
    const QString candidate = named ? named->id() : GamepadEditorDeviceFrame::defaultFrameID.toString();
    // A document that names any frame but the default one keeps it.
    if (candidate != GamepadEditorDeviceFrame::defaultFrameID || !m_connectedDeviceInfo)
        return;
    const GamepadEditorDeviceFrame current = currentDeviceFrame(customization());
    const std::optional<GamepadEditorDeviceFrame> matched =
        GamepadEditorDeviceFrame::matching(*m_connectedDeviceInfo, current.orientation);
    if (!matched || matched->id() == current.id())
        return;
    // A failed store is only logged; the document still takes the frame.
    if (const Result<void> stored = preferences.setDeviceFrameRawValue(matched->id()); !stored)
        qWarning("The editor's device frame could not be stored: %s", qUtf8Printable(stored.error()));
    // With the orientation unchanged, replacing the frame id in the current document is enough. A
    // portrait setup meeting a landscape frame needs its other layout, so that case goes through
    // the full switch.
    if (matched->orientation == m_dependencies.setups->selectedProfileOrientation()) {
        GamepadCustomization document = customization();
        document.deviceCanvas.frameID = matched->id();
        m_dependencies.writePath->applyCustomizationChange(document, std::nullopt, std::nullopt,
                                                           std::nullopt);
        m_hooks.showCanvasSize(matched->canvasSize());
    } else {
        switchProfileOrientation(matched->orientation, *matched);
    }
}

void GamepadEditorHostSync::alignCustomizationWithSelectedProfile() {
    Scope scope(*m_dependencies.gate);
    const GamepadConfigurationProfile* selected = m_dependencies.setups->selectedProfile();
    if (!selected)
        return;
    const GamepadEditorDeviceOrientation orientation = currentDeviceFrame(customization()).orientation;
    m_dependencies.setups->followOrientation(orientation);
    const GamepadCustomization layout = selected->customizationForOrientation(orientation);
    // The layout is compared with the normalised document, so a mere difference in form causes no
    // write when the editor appears.
    if (layout == customization().normalized())
        return;
    m_dependencies.writePath->applyCustomizationChange(layout, std::nullopt, std::nullopt, std::nullopt);
}

void GamepadEditorHostSync::deviceCanvasDidChange() {
    Scope scope(*m_dependencies.gate);
    const GamepadEditorDeviceFrame frame = currentDeviceFrame(customization());
    m_dependencies.setups->followOrientation(frame.orientation);
    m_hooks.showCanvasSize(frame.canvasSize());
}

}  // namespace tavelo
