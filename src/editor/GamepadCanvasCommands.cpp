/*
 * Carries out the canvas commands of the editor: device frame and orientation, built-in and custom
 * controls, the active tool and the zoom. Document changes follow one path: copy the
 * customization, edit the copy, and hand it back to the editor with an undo name, so each command
 * arrives as a single change. Passing state such as the tool, the lean of the frame and the start
 * of a pinch lives in the editor's view state, while the chosen frame and the zoom also go to the
 * preferences. This class itself keeps just the editor reference and the source of new ids.
 */
#include "editor/GamepadCanvasCommands.h"

#include <algorithm>
#include <cmath>

#include "designer/GamepadCanvasColumnLayout.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadDeviceFrameMotion.h"
#include "editor/GamepadEditorDesignerPort.h"

namespace tavelo {

namespace {

const GamepadControlIdentity kJump = GamepadControlIdentity::builtin(GameButton::jump);

// Failures to store are logged and otherwise ignored, so the command that called this carries on.
void warnUnlessStored(const Result<void>& stored, const char* what) {
    if (!stored)
        qWarning("The editor's %s could not be stored: %s", what, qUtf8Printable(stored.error()));
}

}  // namespace

GamepadCanvasCommands::GamepadCanvasCommands(GamepadCustomizationEditor& editor, UuidSource newControlID)
    : m_editor(editor), m_newControlID(std::move(newControlID)) {}

// ---- Device frame and orientation ------------------------------------------------------------------------

GamepadEditorDeviceFrame GamepadCanvasCommands::currentFrame() const {
    return currentDeviceFrame(m_editor.customization());
}

void GamepadCanvasCommands::applyDeviceFrame(const GamepadEditorDeviceFrame& frame) {
    // Must be read before the commit, which changes the current frame; afterwards the two
    // orientations would match and no turn would be noticed.
    const bool turns = frame.orientation != currentFrame().orientation;
    commitDeviceFrame(frame);
    if (!turns)
        return;
    // Sets the leaning pose at once; settleDeviceFrameMotion later brings rotation and offset back
    // to zero.
    const GamepadDeviceFrameMotion::Pose lean =
        GamepadDeviceFrameMotion::tilt(frame.orientation, m_editor.accessibilityReduceMotion());
    m_editor.updateViewState([&lean](GamepadEditorViewState& s) {
        s.deviceFrameMotionRotationDegrees = lean.rotationDegrees;
        s.deviceFrameMotionOffset = lean.offset;
    });
}

void GamepadCanvasCommands::settleDeviceFrameMotion() {
    // With reduced motion the pose is left exactly as applyDeviceFrame set it.
    if (m_editor.accessibilityReduceMotion())
        return;
    m_editor.updateViewState([](GamepadEditorViewState& s) {
        s.deviceFrameMotionRotationDegrees = 0;
        s.deviceFrameMotionOffset = QSizeF(0, 0);
    });
}

void GamepadCanvasCommands::commitDeviceFrame(const GamepadEditorDeviceFrame& frame) {
    // A preference that cannot be stored costs only the next start's choice; the canvas still switches.
    warnUnlessStored(m_editor.preferences().setDidChooseDeviceFrameManually(true), "device frame choice");
    warnUnlessStored(m_editor.preferences().setDeviceFrameRawValue(frame.id()), "device frame");
    // A frame in the other orientation goes through the editor's orientation switch, which
    // receives the frame too. The steps below therefore serve just a change of frame within the
    // same orientation, such as one portrait device for another.
    if (frame.orientation != m_editor.setups().selectedProfileOrientation()) {
        m_editor.switchProfileOrientation(frame.orientation, frame);
        return;
    }
    GamepadCustomization document = m_editor.customization();
    document.deviceCanvas.frameID = frame.id();
    m_editor.applyCustomizationChange(document, std::nullopt, std::nullopt,
                                      GamepadCustomizationEditor::editKeypadActionName);
    m_editor.updateCanvasLayoutSize(frame.canvasSize().width(), frame.canvasSize().height());
}

void GamepadCanvasCommands::setCanvasOrientation(GamepadEditorDeviceOrientation orientation) {
    const GamepadEditorDeviceFrame present = currentFrame();
    // A custom frame is rebuilt from its present size and the new orientation, whereas a listed
    // device keeps its spec and merely changes orientation. If no custom frame can be made,
    // nothing changes.
    if (present.spec.id.startsWith(QLatin1String("custom-"))) {
        const QSizeF size = present.canvasSize();
        if (const auto frame = GamepadEditorDeviceSpec::custom(size.width(), size.height(), orientation))
            applyDeviceFrame(*frame);
        return;
    }
    applyDeviceFrame(GamepadEditorDeviceFrame{present.spec, orientation});
}

// Keeps the present height and orientation and goes through applyDeviceFrame like any other choice
// of frame. A width for which no custom frame can be made leaves the canvas as it is.
void GamepadCanvasCommands::setCustomCanvasWidth(double width) {
    const GamepadEditorDeviceFrame present = currentFrame();
    if (const auto frame =
            GamepadEditorDeviceSpec::custom(width, present.canvasSize().height(), present.orientation))
        applyDeviceFrame(*frame);
}

void GamepadCanvasCommands::setCustomCanvasHeight(double height) {
    const GamepadEditorDeviceFrame present = currentFrame();
    if (const auto frame =
            GamepadEditorDeviceSpec::custom(present.canvasSize().width(), height, present.orientation))
        applyDeviceFrame(*frame);
}

// Looks for the frame in the canvas's present orientation, not the device's own. Empty when no
// device is connected.
std::optional<GamepadEditorDeviceFrame> GamepadCanvasCommands::connectedDeviceFrame() const {
    if (!m_editor.connectedDeviceInfo())
        return std::nullopt;
    return GamepadEditorDeviceFrame::matching(*m_editor.connectedDeviceInfo(), currentFrame().orientation);
}

// ---- Layout tools
// ------------------------------------------------------------------------------------------

void GamepadCanvasCommands::setBuiltInControlsHidden(bool hidden) {
    GamepadCustomization document = m_editor.customization();
    // The loop edits one copy that is applied once afterwards, so hiding or showing the whole set
    // is one change. Just the hidden flag is altered; position and other layout values are carried
    // over.
    for (const GameButton button : GamepadCustomization::builtInButtons()) {
        GamepadButtonCustomization layout = document.layout(button);
        layout.isHidden = hidden;
        document.setLayout(layout, button);
    }
    m_editor.applyCustomizationChange(document, std::nullopt, std::nullopt,
                                      GamepadCustomizationEditor::editKeypadActionName);
}

void GamepadCanvasCommands::selectJumpAlone() {
    m_editor.setControlSelection(GamepadControlSelection{kJump, {kJump}, true});
}

void GamepadCanvasCommands::showDefaultControls() {
    setBuiltInControlsHidden(false);
    // Selected after the controls are shown again, so the selection lands on a visible control.
    selectJumpAlone();
}

void GamepadCanvasCommands::hideBuiltInControls() {
    setBuiltInControlsHidden(true);
}

int GamepadCanvasCommands::customControlCount(GamepadCustomControlKind kind) const {
    const auto& controls = m_editor.customization().customButtons;
    return int(std::count_if(controls.begin(), controls.end(),
                             [kind](const GamepadCustomButton& c) { return c.controlKind == kind; }));
}

// The total limit counts custom controls of every kind, and the three checks below build on it:
// with the total reached, a joystick is refused even if there is none yet.
bool GamepadCanvasCommands::canDrawShapes() const {
    return m_editor.customization().customButtons.size() < GamepadCustomization::maximumCustomControls;
}

bool GamepadCanvasCommands::canAddJoystick() const {
    return canDrawShapes() &&
           customControlCount(GamepadCustomControlKind::joystick) < GamepadCustomization::maximumJoysticks;
}

bool GamepadCanvasCommands::canAddTrigger() const {
    return canDrawShapes() &&
           customControlCount(GamepadCustomControlKind::trigger) < GamepadCustomization::maximumTriggers;
}

bool GamepadCanvasCommands::canAddTrackpad() const {
    return canDrawShapes() &&
           customControlCount(GamepadCustomControlKind::trackpad) < GamepadCustomization::maximumTrackpads;
}

// Shared by the three add commands, which differ in the function that adds the control and in the
// undo name. The id is made first because the same one adds the control, places it and identifies
// it to the editor. Placing comes after adding, since it looks to the document that now holds the
// control, and both happen on the copy before it is applied.
void GamepadCanvasCommands::addCustomControl(
    const std::function<void(GamepadCustomization&, const QUuid&)>& add, const QString& undoName) {
    const QUuid id = m_newControlID();
    GamepadCustomization document = m_editor.customization();
    add(document, id);
    m_editor.placeNewCustomControl(id, document);
    m_editor.applyCustomizationChange(document, GamepadControlIdentity::custom(id), std::nullopt, undoName);
}

void GamepadCanvasCommands::addJoystickControl() {
    addCustomControl([](GamepadCustomization& d, const QUuid& id) { d.addJoystick(id); },
                     QStringLiteral("Add Joystick"));
}

void GamepadCanvasCommands::addTriggerControl() {
    addCustomControl([](GamepadCustomization& d, const QUuid& id) { d.addTrigger(id); },
                     QStringLiteral("Add Trigger"));
}

void GamepadCanvasCommands::addTrackpadControl() {
    addCustomControl([](GamepadCustomization& d, const QUuid& id) { d.addTrackpad(id); },
                     QStringLiteral("Add Trackpad"));
}

bool GamepadCanvasCommands::canResetKeyLayout() const {
    return m_editor.customization().hasCustomLayout();
}

void GamepadCanvasCommands::resetKeyLayout() {
    GamepadCustomization document = m_editor.customization();
    document.resetControlLayout();
    m_editor.applyCustomizationChange(document, std::nullopt, std::nullopt,
                                      GamepadCustomizationEditor::editKeypadActionName);
    // Resetting ends with the same selection as showDefaultControls.
    selectJumpAlone();
}

// ---- Canvas tool and style
// -----------------------------------------------------------------------------------

GamepadCanvasTool GamepadCanvasCommands::activeCanvasTool() const {
    return m_editor.viewState().activeCanvasTool;
}

void GamepadCanvasCommands::selectCanvasTool(GamepadCanvasTool tool) {
    m_editor.updateViewState([tool](GamepadEditorViewState& state) { state.activeCanvasTool = tool; });
}

void GamepadCanvasCommands::applyAccentStyle(GamepadAccentStyle style) {
    m_editor.setCustomizationValue(&GamepadCustomization::accentStyle, style);
}

void GamepadCanvasCommands::canvasBackgroundTapped() {
    // With a drawing tool active, a tap on the background keeps the selection.
    if (activeCanvasTool() != GamepadCanvasTool::select)
        return;
    m_editor.clearControlSelection();
}

// ---- Zoom
// ----------------------------------------------------------------------------------------------------

double GamepadCanvasCommands::displayedZoom() const {
    // Clamped on reading as well, so a stored value outside the range is never shown or used as
    // the start of a pinch.
    return clampedCanvasZoom(m_editor.preferences().canvasZoomValue());
}

void GamepadCanvasCommands::canvasZoomPinchChanged(double magnification) {
    const std::optional<double> start = m_editor.viewState().canvasZoomGestureStart;
    // The magnification is measured from the start of the pinch, so it multiplies the zoom
    // remembered then, not the latest one. From a zoom of 1.0, reports of 1.2 and then 1.5 give
    // 1.2 and 1.5 within the limits; multiplying step by step would give 1.8.
    const double from = start ? *start : displayedZoom();
    if (!start)
        m_editor.updateViewState(
            [from](GamepadEditorViewState& state) { state.canvasZoomGestureStart = from; });
    warnUnlessStored(m_editor.setCanvasZoomValue(clampedCanvasZoom(from * magnification)), "canvas zoom");
}

void GamepadCanvasCommands::canvasZoomPinchEnded() {
    // Clearing the start makes the next pinch begin from the zoom shown then; otherwise it would
    // scale from the old one.
    m_editor.updateViewState([](GamepadEditorViewState& state) { state.canvasZoomGestureStart.reset(); });
}

}  // namespace tavelo
