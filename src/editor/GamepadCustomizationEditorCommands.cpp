/*
 * Turns keyboard commands and the reset into writes of the document. A command goes to the delete
 * or the nudge handler, and the returned bool tells the caller whether the key was consumed. The
 * handlers change a copy of the document and pass it to applyCustomizationChange with an action
 * name of their own and the selection that should follow.
 */
#include <algorithm>

#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

// The selection can outlive its control, so an active selection is not enough: the primary must be
// among the members and still exist in the normalised document.
bool GamepadCustomizationEditor::hasSelectedElement() const {
    if (!m_selection.isActive || !m_selection.members.contains(m_selection.primary))
        return false;
    const std::vector<GamepadControlIdentity> existing = controlIdentities(customization().normalized());
    return std::find(existing.begin(), existing.end(), m_selection.primary) != existing.end();
}

bool GamepadCustomizationEditor::deleteCustomButton(const QUuid& controlID) {
    Operation operation(*this);
    const GamepadCustomization current = customization().normalized();
    GamepadCustomization document = current;
    document.removeCustomControl(controlID);
    // Both sides are normalised, so a difference means a control really went away. An id that
    // removes nothing ends here with no write and no undo step.
    if (document.normalized() == current)
        return false;
    // The jump button takes the selection when it is on the keypad; the write path falls back otherwise.
    applyCustomizationChange(document, GamepadControlIdentity::builtin(GameButton::jump), std::nullopt,
                             QStringLiteral("Delete Key"));
    return true;
}

void GamepadCustomizationEditor::resetCurrentSetup() {
    Operation operation(*this);
    GamepadCustomization document = GamepadCustomization::defaultValue();
    GamepadEditorDeviceFrame frame = GamepadEditorDeviceFrame::defaultFrame();
    // Set before id() is taken, so the fresh document names the default frame in the orientation
    // being edited.
    frame.orientation = m_selectedProfileOrientation;
    document.deviceCanvas.frameID = frame.id();
    applyCustomizationChange(document, std::nullopt, std::nullopt, QStringLiteral("Reset Keypad"));
    const GamepadControlIdentity jump = GamepadControlIdentity::builtin(GameButton::jump);
    // Follows the write, so the jump button ends up as the whole selection whatever the write did
    // to it.
    setSelection(GamepadControlSelection{jump, {jump}, true});
    // Reads the document again so that the host resets with what the write left there, not with
    // the local copy.
    m_host->reset(customization());
}

bool GamepadCustomizationEditor::handleKeyboardCommand(const GamepadEditorKeyboardCommand& command) {
    switch (command.kind) {
        case GamepadEditorKeyboardCommand::Kind::deleteSelection:
            return handleDeleteShortcut();
        case GamepadEditorKeyboardCommand::Kind::nudge:
            return handleNudgeShortcut(command.direction, command.largerStep);
    }
    return false;
}

bool GamepadCustomizationEditor::handleDeleteShortcut() {
    if (!hasSelectedElement())
        return false;
    const GamepadControlIdentity primary = m_selection.primary;
    // A built-in control is hidden, while a custom one is removed from the document.
    if (const std::optional<GameButton> button = primary.button())
        return hideBuiltInControl(*button);
    if (const std::optional<QUuid> id = primary.uuid())
        return deleteCustomButton(*id);
    return false;
}

bool GamepadCustomizationEditor::handleNudgeShortcut(GamepadEditorNudgeDirection direction, bool largerStep) {
    if (m_viewState.activeCanvasTool != GamepadCanvasTool::select || !m_selection.isActive ||
        m_selection.members.empty()) {
        return false;
    }
    // The y axis points down, so a larger step up becomes (0, -10) and a normal step right (1, 0).
    const double step = largerStep ? 10 : 1;  // canvas points
    QPointF offset;
    switch (direction) {
        case GamepadEditorNudgeDirection::left:
            offset = {-step, 0};
            break;
        case GamepadEditorNudgeDirection::right:
            offset = {step, 0};
            break;
        case GamepadEditorNudgeDirection::up:
            offset = {0, -step};
            break;
        case GamepadEditorNudgeDirection::down:
            offset = {0, step};
            break;
    }
    // Consumed even when nothing can move, so the key does not scroll the page behind the canvas.
    const std::optional<GamepadCustomization> moved =
        customization().nudge(m_selection.members, offset, m_currentCanvasLayoutSize);
    if (!moved)
        return true;
    // Passing the same primary and members keeps the selection, so repeated key presses go on
    // moving the same controls.
    applyCustomizationChange(*moved, m_selection.primary, m_selection.members,
                             QStringLiteral("Move Selection"));
    return true;
}

}  // namespace tavelo
