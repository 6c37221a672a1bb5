#include "editor/GamepadCustomizationEditor.h"

#include <cmath>
#include <utility>

#include "editor/GamepadEditorDesignerPort.h"

namespace tavelo {

GamepadCustomizationEditor::GamepadCustomizationEditor(Dependencies dependencies, const HostSetups& setups,
                                                       QObject* parent)
    : QObject(parent)
    , m_host(dependencies.host)
    , m_profileStore(dependencies.profileStore)
    , m_clock(dependencies.clock)
    , m_preferences(std::move(dependencies.defaults))
    , m_undoStack(dependencies.undoStack)
    , m_externalSetups(setups) {
    Q_ASSERT(m_host && m_profileStore && m_clock);
    const auto state = GamepadConfigurationProfilePersistence::resolvedState(
        setups.profiles ? setups.profiles->toVector() : ProfileList{}, setups.selectedProfileID,
        setups.defaultProfileID, customization().normalized(), *m_clock);
    m_profiles = state.profiles;
    m_selectedProfileID = state.activeProfileID;
    m_defaultProfileID = state.defaultProfileID;
    const GamepadConfigurationProfile* selected = selectedProfile();
    m_selectedProfileOrientation = selected ? currentDeviceFrame(selected->customization).orientation
                                            : GamepadEditorDeviceOrientation::landscape;
    m_selectedProfileNameDraft = selected ? selected->name : QStringLiteral("Current Setup");
    m_currentCanvasLayoutSize = GamepadEditorDeviceFrame::defaultFrame().canvasSize();
    m_lastSeenFrameID = customization().deviceCanvas.frameID;
}

GamepadCustomizationEditor::~GamepadCustomizationEditor() {
    if (m_undoStack)
        m_undoStack->removeSteps(this);
}

void GamepadCustomizationEditor::setColorScheme(ColorScheme scheme) {
    if (std::exchange(m_colorScheme, scheme) != scheme)
        emit environmentChanged();
}

void GamepadCustomizationEditor::setAccessibilityReduceMotion(bool reduceMotion) {
    if (std::exchange(m_accessibilityReduceMotion, reduceMotion) != reduceMotion)
        emit environmentChanged();
}

void GamepadCustomizationEditor::setShowsPreview(bool showsPreview) {
    if (std::exchange(m_showsPreview, showsPreview) != showsPreview)
        emit environmentChanged();
}

// ---- Reports from the host -----------------------------------------------------------------------------

void GamepadCustomizationEditor::setExternalSetups(HostSetups setups) {
    m_externalSetups = std::move(setups);
    m_pendingExternalSetups = true;
    if (m_operationDepth == 0)
        finishOperation();
}

void GamepadCustomizationEditor::hostCustomizationDidChange() {
    m_pendingCustomizationChange = true;
    if (m_operationDepth == 0)
        finishOperation();
}

void GamepadCustomizationEditor::setConnectedDeviceInfo(
    const std::optional<ControllerClientDeviceInfo>& device) {
    Operation operation(*this);
    m_connectedDeviceInfo = device;
    restoreDeviceFrameOnAppear();
}

void GamepadCustomizationEditor::editorDidAppear() {
    Operation operation(*this);
    restoreDeviceFrameOnAppear();
    alignCustomizationWithSelectedProfile();
}

void GamepadCustomizationEditor::setupsDidChange() {
    if (m_operationDepth > 0)
        m_pendingSetupsChange = true;
    else
        emit setupsChanged();
}

void GamepadCustomizationEditor::finishOperation() {
    while (m_pendingCustomizationChange || m_pendingExternalSetups || m_pendingSetupsChange) {
        ++m_operationDepth;
        if (std::exchange(m_pendingCustomizationChange, false))
            handleHostCustomizationChange();
        if (std::exchange(m_pendingExternalSetups, false))
            syncExternalProfiles();
        --m_operationDepth;
        // Outside any operation: a view that calls back into the editor starts one of its own.
        if (std::exchange(m_pendingSetupsChange, false))
            emit setupsChanged();
    }
}

void GamepadCustomizationEditor::handleHostCustomizationChange() {
    const GamepadCustomization& document = customization();
    // A document written by the editor already agrees with the selection; one from outside (the phone,
    // another process, a server-side undo) may have removed or hidden selected controls.
    reconcileControlSelection(document);
    if (document.deviceCanvas.frameID != m_lastSeenFrameID) {
        m_lastSeenFrameID = document.deviceCanvas.frameID;
        deviceCanvasDidChange();
    }
    emit customizationChanged();
}

// ---- Canvas and presentation state ---------------------------------------------------------------------

void GamepadCustomizationEditor::updateCanvasLayoutSize(double width, double height) {
    // A side that is not a finite number becomes 1, so no view ever lays out an endless canvas.
    const auto side = [](double value) { return std::isfinite(value) ? std::max(value, 1.0) : 1.0; };
    const QSizeF size(side(width), side(height));
    const bool changed = std::abs(size.width() - m_currentCanvasLayoutSize.width()) > 0.5 ||
                         std::abs(size.height() - m_currentCanvasLayoutSize.height()) > 0.5;
    if (!changed)
        return;
    m_currentCanvasLayoutSize = size;
    emit canvasLayoutSizeChanged();
}

Result<void> GamepadCustomizationEditor::setCanvasZoomValue(double zoom) {
    const double before = m_preferences.canvasZoomValue();
    Result<void> stored = m_preferences.setCanvasZoomValue(zoom);
    if (m_preferences.canvasZoomValue() != before)
        emit canvasZoomChanged();
    return stored;
}

void GamepadCustomizationEditor::updateViewState(const std::function<void(GamepadEditorViewState&)>& change) {
    GamepadEditorViewState next = m_viewState;
    change(next);
    if (next == m_viewState)
        return;
    m_viewState = std::move(next);
    emit viewStateChanged();
}

GamepadEditorDeviceFrame GamepadCustomizationEditor::resolvedFrame() const {
    return currentDeviceFrame(customization());
}

qint64 GamepadCustomizationEditor::nowMilliseconds() const {
    return m_clock->millisecondsSince1970();
}

}  // namespace tavelo
