/*
 * Applies keyboard commands to the selected controls. A command is routed by kind to its shortcut
 * handler, which checks the selection, builds a changed copy of the host's document and hands it
 * to the write path; clearing touches the selection alone. The returned flag tells the caller
 * whether the key was consumed, so a handler with nothing to act on returns false.
 */
#include "editor/GamepadEditorKeyboardCommands.h"

namespace tavelo {

GamepadEditorKeyboardCommands::GamepadEditorKeyboardCommands(Dependencies dependencies)
    : m_dependencies(dependencies) {}

// A built-in control is hidden through its layout rather than removed from the document. One that
// is already hidden returns false before anything is written, so no empty step arises.
bool GamepadEditorKeyboardCommands::hideBuiltInControl(GameButton button) {
    GamepadEditorOperationGate::Scope scope(*m_dependencies.gate);
    GamepadButtonCustomization layout = m_dependencies.host->customization().layout(button);
    if (layout.isHidden)
        return false;
    layout.isHidden = true;
    GamepadCustomization document = m_dependencies.host->customization();
    document.setLayout(layout, button);
    m_dependencies.writePath->applyCustomizationChange(document, GamepadControlIdentity::builtin(button),
                                                       std::nullopt, QStringLiteral("Delete Key"));
    return true;
}

bool GamepadEditorKeyboardCommands::deleteCustomButton(const QUuid& controlID) {
    GamepadEditorOperationGate::Scope scope(*m_dependencies.gate);
    // Both sides of the comparison below are normalised, so only the removal can make them differ.
    // Against the raw document, an unknown id could pass for a change and write a pointless step.
    const GamepadCustomization current = m_dependencies.host->customization().normalized();
    GamepadCustomization document = current;
    document.removeCustomControl(controlID);
    if (document.normalized() == current)
        return false;
    // The jump button takes the selection when it is on the keypad; the write path falls back otherwise.
    m_dependencies.writePath->applyCustomizationChange(document,
                                                       GamepadControlIdentity::builtin(GameButton::jump),
                                                       std::nullopt, QStringLiteral("Delete Key"));
    return true;
}

bool GamepadEditorKeyboardCommands::handleKeyboardCommand(const GamepadEditorKeyboardCommand& command) {
    switch (command.kind) {
        case GamepadEditorKeyboardCommand::Kind::deleteSelection:
            return handleDeleteShortcut();
        case GamepadEditorKeyboardCommand::Kind::nudge:
            return handleNudgeShortcut(command.direction, command.largerStep);
        case GamepadEditorKeyboardCommand::Kind::clearSelection:
            return handleClearSelectionShortcut();
    }
    // Reached only by a kind outside the enumeration, since each case above returns.
    return false;
}

// Acts on the primary control alone, even when the selection has more members. The selection is
// checked against the current document first, and the kind of identity then decides between hiding
// a built-in control and removing a custom one.
bool GamepadEditorKeyboardCommands::handleDeleteShortcut() {
    std::optional<GamepadCustomization> storage;
    if (!m_dependencies.selection->hasSelectedElement(
            m_dependencies.writePath->normalizedCustomization(storage)))
        return false;
    const GamepadControlIdentity primary = m_dependencies.selection->selection().primary;
    if (const std::optional<GameButton> button = primary.button())
        return hideBuiltInControl(*button);
    if (const std::optional<QUuid> id = primary.uuid())
        return deleteCustomButton(*id);
    return false;
}

bool GamepadEditorKeyboardCommands::handleClearSelectionShortcut() {
    if (!m_dependencies.selection->selection().isActive)
        return false;
    m_dependencies.selection->clear();
    return true;
}

bool GamepadEditorKeyboardCommands::handleNudgeShortcut(GamepadEditorNudgeDirection direction,
                                                        bool largerStep) {
    // Arrows move controls only with the select tool active and a selection that has members;
    // otherwise the key is left to the rest of the window.
    const GamepadControlSelection& selection = m_dependencies.selection->selection();
    if (m_dependencies.viewState->activeCanvasTool != GamepadCanvasTool::select || !selection.isActive ||
        selection.members.empty()) {
        return false;
    }
    const double step = largerStep ? 10 : 1;  // canvas points
    // The y axis points down, so Up with Shift held gives the offset (0, -10) and a plain Down
    // gives (0, 1).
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
    const std::optional<GamepadCustomization> moved = m_dependencies.host->customization().nudge(
        selection.members, offset, *m_dependencies.canvasLayoutSize);
    if (!moved)
        return true;
    // The current primary and members go along with the moved document, so the next arrow press
    // acts on the same controls.
    m_dependencies.writePath->applyCustomizationChange(*moved, selection.primary, selection.members,
                                                       QStringLiteral("Move Selection"));
    return true;
}

}  // namespace tavelo
