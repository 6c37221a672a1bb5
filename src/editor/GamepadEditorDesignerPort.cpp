/*
 * Passes the designer's reads and writes on to the keypad editor and keeps no document or
 * selection of its own. A gesture starts with beginUndoableChange, then makes its writes, and
 * closes with gestureDidEnd. Selections are converted between the editor's type and the designer's
 * on the way in and out.
 */
#include "editor/GamepadEditorDesignerPort.h"

#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

GamepadEditorDeviceFrame currentDeviceFrame(const GamepadCustomization& document) {
    return GamepadEditorDeviceFrame::resolve(document.deviceCanvas.frameID)
        .value_or(GamepadEditorDeviceFrame::defaultFrame());
}

const GamepadCustomization& GamepadEditorDesignerPort::customization() const {
    return m_editor.designerCustomization();
}

GamepadCustomization::LabelProvider GamepadEditorDesignerPort::defaultLabelProvider() const {
    return m_editor.defaultLabelProvider();
}

void GamepadEditorDesignerPort::writeCustomization(const GamepadCustomization& document) {
    m_editor.setDesignerCustomization(document);
}

GamepadDesignerSelection GamepadEditorDesignerPort::selection() const {
    const GamepadControlSelection& selection = m_editor.controlSelection();
    return {selection.primary, selection.members, selection.isActive};
}

void GamepadEditorDesignerPort::setSelection(const GamepadDesignerSelection& selection) {
    // Starts from the editor's present selection because the designer's primary may be empty; in
    // that case the editor's primary stays as it was, while the members and the active flag are
    // replaced.
    GamepadControlSelection next = m_editor.controlSelection();
    if (selection.primary)
        next.primary = *selection.primary;
    next.members = selection.identities;
    next.isActive = selection.isActive;
    m_editor.setControlSelection(next);
}

GamepadCanvasTool GamepadEditorDesignerPort::activeTool() const {
    return m_editor.viewState().activeCanvasTool;
}

void GamepadEditorDesignerPort::setActiveTool(GamepadCanvasTool tool) {
    m_editor.updateViewState([tool](GamepadEditorViewState& state) { state.activeCanvasTool = tool; });
}

void GamepadEditorDesignerPort::beginUndoableChange(const QString& name) {
    // The snapshot has to come before the gesture's first write, since undo needs the state from
    // before it.
    m_editor.registerUndoSnapshot(name);
    // The designer asks for the step just before the gesture's first write.
    m_editor.gestureDidBegin();
}

void GamepadEditorDesignerPort::gestureDidEnd() {
    m_editor.gestureDidEnd();
}

std::optional<QSizeF> GamepadEditorDesignerPort::layoutSize() const {
    // Looked up on each call, so a new frame in the document counts from the next read.
    return currentDeviceFrame(m_editor.customization()).canvasSize();
}

}  // namespace tavelo
