/*
 * Wires the editor's parts together and handles the state it keeps itself: environment, canvas
 * size, zoom and view state. The parts receive pointers to one another, and callbacks where a part
 * has to reach the editor's signals or a part built after it. Environment, canvas size, zoom and
 * view state share one pattern: the new value is in place before the signal goes out, and a value
 * that did not change sends none. Placing a new custom control edits the caller's document and
 * leaves the write to the caller.
 */
#include "editor/GamepadCustomizationEditor.h"

#include <QMetaObject>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/GamepadControlPlacement.h"
#include "model/GamepadResolvedControl.h"

namespace tavelo {

// The initialiser list follows the declaration order in the class, which sets the real order of
// construction. Several callbacks name parts built further down, such as m_hostSync in the gate's;
// they look the member up when called, so calling one before the list has finished would reach an
// unbuilt object. Moving out `defaults` leaves the other dependencies usable below it.
GamepadCustomizationEditor::GamepadCustomizationEditor(Dependencies dependencies, const HostSetups& setups,
                                                       QObject* parent)
    : QObject(parent)
    , m_host(dependencies.host)
    , m_preferences(std::move(dependencies.defaults))
    , m_currentCanvasLayoutSize(GamepadEditorDeviceFrame::defaultFrame().canvasSize())
    , m_gate({.hostCustomizationChanged = [this] { m_hostSync.handleHostCustomizationChange(); },
              .hostSetupsPublished = [this] { m_hostSync.syncExternalProfiles(); },
              .setupsChanged = [this] { emit setupsChanged(); },
              // The views taking in one operation read each stored preference once between them.
              .passBegins = [this] { m_preferences.holdReads(); },
              .passEnded = [this] { m_preferences.releaseReads(); }})
    , m_selection([this] { emit controlSelectionChanged(); })
    , m_setups({.host = dependencies.host,
                .profileStore = dependencies.profileStore,
                .clock = dependencies.clock,
                .gate = &m_gate,
                .selection = &m_selection},
               {.loadCustomization =
                    [this](const GamepadCustomization& document) {
                        // Without an action name this write records no undo step, so loading a
                        // setup's layout does not show up as an edit of the keypad.
                        m_writePath.applyCustomizationChange(document, std::nullopt, std::nullopt,
                                                             std::nullopt);
                    },
                .registerUndoStep =
                    [this](const QString& name, const GamepadProfileDeletion::Record& deletion) {
                        // The write path is built after the setups and already points to them, so
                        // the setups reach it through this callback instead of a pointer.
                        m_writePath.registerProfileDeletionUndo(name, deletion);
                    },
                .focusNameFieldLater =
                    [this] {
                        // The queued call runs once control is back in the event loop, after the
                        // setups' current work has returned. Qt drops it if the editor is
                        // destroyed first.
                        QMetaObject::invokeMethod(this, &GamepadCustomizationEditor::focusProfileNameField,
                                                  Qt::QueuedConnection);
                    }},
               setups)
    , m_writePath({.host = dependencies.host,
                   .profileStore = dependencies.profileStore,
                   .gate = &m_gate,
                   .selection = &m_selection,
                   .setups = &m_setups,
                   .undoStack = dependencies.undoStack})
    , m_keyboardCommands({.host = dependencies.host,
                          .gate = &m_gate,
                          .selection = &m_selection,
                          .writePath = &m_writePath,
                          .viewState = &m_viewState,
                          .canvasLayoutSize = &m_currentCanvasLayoutSize})
    , m_hostSync({.host = dependencies.host,
                  .gate = &m_gate,
                  .selection = &m_selection,
                  .setups = &m_setups,
                  .writePath = &m_writePath,
                  .preferences = &m_preferences},
                 {.customizationChanged = [this] { emit customizationChanged(); },
                  .showCanvasSize =
                      [this](const QSizeF& size) { updateCanvasLayoutSize(size.width(), size.height()); }}) {
    // The undo stack is left out because null is a valid choice there. Q_ASSERT is compiled out of
    // release builds, so the caller has to keep to this itself.
    Q_ASSERT(dependencies.host && dependencies.profileStore && dependencies.clock);
}

// The body runs before the members are destroyed, so undoStack(), which asks the write path, still
// works here.
GamepadCustomizationEditor::~GamepadCustomizationEditor() {
    // The host's own setup-level steps are recorded for this editor; the write path removes its own.
    if (GamepadEditorUndoStack* undo = undoStack())
        undo->removeSteps(this);
}

void GamepadCustomizationEditor::setColorScheme(ColorScheme scheme) {
    // The exchange stores the new scheme and compares the old one in a single step, so listeners
    // that read colorScheme() during the signal get the new value.
    if (std::exchange(m_colorScheme, scheme) != scheme)
        emit environmentChanged();
}

void GamepadCustomizationEditor::setAccessibilityReduceMotion(bool reduceMotion) {
    if (std::exchange(m_accessibilityReduceMotion, reduceMotion) != reduceMotion)
        emit environmentChanged();
}

void GamepadCustomizationEditor::setControlSelection(const GamepadControlSelection& selection) {
    // Opened before the selection changes, so that host changes reported while listeners react to
    // it wait until this scope closes.
    GamepadEditorOperationGate::Scope scope(m_gate);
    m_selection.set(selection);
}

void GamepadCustomizationEditor::focusProfileNameField() {
    emit profileNameFieldFocusRequested();
}

// ---- Canvas and presentation state ---------------------------------------------------------------------

void GamepadCustomizationEditor::updateCanvasLayoutSize(double width, double height) {
    // A side that is not a finite number becomes 1, so no view ever lays out an endless canvas.
    const auto side = [](double value) { return std::isfinite(value) ? std::max(value, 1.0) : 1.0; };
    const QSizeF size(side(width), side(height));
    // Measured against the stored size, not the last one passed in, so small steps add up. From a
    // stored width of 800, 800.4 is ignored and not stored; a following 800.6 is 0.6 away and is
    // taken.
    const bool changed = std::abs(size.width() - m_currentCanvasLayoutSize.width()) > 0.5 ||
                         std::abs(size.height() - m_currentCanvasLayoutSize.height()) > 0.5;
    if (!changed)
        return;
    m_currentCanvasLayoutSize = size;
    emit canvasLayoutSizeChanged();
}

Result<void> GamepadCustomizationEditor::setCanvasZoomValue(double zoom) {
    // The value read back decides about the signal, not `zoom` itself: a store that leaves the
    // reading as it was emits nothing. The store's result goes to the caller in both cases.
    const double before = m_preferences.canvasZoomValue();
    Result<void> stored = m_preferences.setCanvasZoomValue(zoom);
    if (m_preferences.canvasZoomValue() != before)
        emit canvasZoomChanged();
    return stored;
}

void GamepadCustomizationEditor::updateViewState(const std::function<void(GamepadEditorViewState&)>& change) {
    // The change runs on a copy, so it may set several fields and still cause one signal, and
    // m_viewState keeps its old value until the change has returned.
    GamepadEditorViewState next = m_viewState;
    change(next);
    if (next == m_viewState)
        return;
    m_viewState = std::move(next);
    emit viewStateChanged();
}

// The control must already be in `document`. Its resolved frame is the wanted place and the frames
// of the other resolved controls are the obstacles. If the control does not resolve or no free
// frame is found, the document stays untouched.
void GamepadCustomizationEditor::placeNewCustomControl(const QUuid& controlID,
                                                       GamepadCustomization& document) const {
    const QSizeF canvas = m_currentCanvasLayoutSize;
    const GamepadControlIdentity identity = GamepadControlIdentity::custom(controlID);
    const std::vector<GamepadResolvedControl> controls = document.resolvedControls(canvas);
    const auto added =
        std::find_if(controls.begin(), controls.end(),
                     [&identity](const GamepadResolvedControl& c) { return c.id == identity; });
    if (added == controls.end())
        return;
    std::vector<QRectF> others;
    for (const GamepadResolvedControl& control : controls) {
        if (control.id != identity)
            others.push_back(control.frame());
    }
    const std::optional<QRectF> frame = nonOverlappingFrame(others, added->frame(), canvas, 0);
    if (!frame)
        return;
    for (GamepadCustomButton& control : document.customButtons) {
        if (control.id == controlID) {
            // The layout stores the centre as a fraction of the canvas: a frame centred at (200,
            // 100) on an 800 by 400 canvas gives 0.25 and 0.25. The floor of 1 keeps the division
            // valid for the initial size too, which does not pass through updateCanvasLayoutSize.
            control.layout.centerX = frame->center().x() / std::max(1.0, canvas.width());
            control.layout.centerY = frame->center().y() / std::max(1.0, canvas.height());
            return;
        }
    }
}

}  // namespace tavelo
