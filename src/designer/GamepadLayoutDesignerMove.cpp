/*
 * Turns pointer drags on a control into new control centres in the keypad document. A moveChanged
 * step either opens a move, by updating the selection and recording where the movable controls
 * stand, or carries the open one on. Past the threshold it takes the single-control or the
 * selection path, which stores an alignment guide and writes a changed copy of the document. The
 * steps share m_activeDrag, and moveEnded must clear it so that the next drag counts as a new
 * press.
 */
#include <cmath>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadGridSnapping.h"
#include "designer/GamepadLayoutDesigner.h"
#include "designer/GamepadMovePipeline.h"

namespace tavelo {

namespace {

// A move starts once the pointer has travelled this far from the press (view points), so a click only
// selects.
constexpr double kMoveThreshold = 4;

}  // namespace

void GamepadLayoutDesigner::moveChanged(const GamepadDesignerDragValue& drag,
                                        const GamepadResolvedControl& control) {
    moveChanged(drag, control, scene());
}

void GamepadLayoutDesigner::moveChanged(const GamepadDesignerDragValue& drag,
                                        const GamepadResolvedControl& control, const Scene& current) {
    // There is no separate press event: a missing drag state, or one that belongs to another
    // control, marks this step as the press.
    const bool pressBegins = !m_activeDrag || m_activeDrag->identity != control.id;
    std::set<GamepadControlIdentity> selection;
    if (pressBegins) {
        const GamepadDesignerSelection pressed = m_port.selection().pressed(control.id, m_isShiftKeyPressed);
        m_port.setSelection(pressed);
        selection = pressed.identities;
        m_activeAlignmentGuide.reset();
    } else {
        selection = m_port.selection().identities;
    }
    // The selection is already written at this point, so a locked control can be selected but does
    // not start a move.
    if (control.isLocationLocked) {
        m_activeAlignmentGuide.reset();
        return;
    }
    if (pressBegins)
        beginMoveDrag(control, selection, current);

    const QPointF t = drag.translation();
    if (!m_activeDrag || std::hypot(t.x(), t.y()) < kMoveThreshold) {
        m_activeAlignmentGuide.reset();
        return;
    }
    m_activeDrag->didMove = true;
    // The translation runs from the press in view points; at scale 1.5, 30 of them are 20 canvas
    // points. It is applied to the recorded start centres, so successive steps do not add up.
    const QPointF d = t / current.displayScale;
    if (m_activeDrag->snapshots.size() == 1)
        moveSingleControl(control, m_activeDrag->snapshots.front().startCenter + d, current);
    else
        moveSelection(d, current);
}

void GamepadLayoutDesigner::beginMoveDrag(const GamepadResolvedControl& control,
                                          const std::set<GamepadControlIdentity>& selection,
                                          const Scene& current) {
    GamepadControlDragState state;
    state.identity = control.id;
    for (const GamepadResolvedControl& member : current.controls) {
        if (selection.contains(member.id) && !member.isLocationLocked)
            state.snapshots.push_back({member.id, member.center, member.size});
    }
    // Keeping no state for an empty list means moveChanged never calls front() on one.
    if (state.snapshots.empty())
        m_activeDrag.reset();
    else
        m_activeDrag = std::move(state);
}

void GamepadLayoutDesigner::moveSingleControl(const GamepadResolvedControl& control, QPointF wantedCenter,
                                              const Scene& current) {
    const GamepadCustomization& document = m_port.customization();
    const GamepadSingleControlMove move = moveSingleControlGeometry(
        control.frame(), wantedCenter, otherControlFrames(m_port.selection().identities, current.controls),
        obstacleFrames({control.id}, current), designerGridSettings(document), current.canvas,
        current.displayScale);
    m_activeAlignmentGuide = move.guide;
    GamepadCustomization changed = document;
    changed.setCenter(control.id, move.normalizedCenter.x(), move.normalizedCenter.y());
    writeGestureChange(changed, QStringLiteral("Move Key"), m_activeDrag->didRegisterUndo);
}

void GamepadLayoutDesigner::moveSelection(QPointF translation, const Scene& current) {
    const std::vector<GamepadControlDragSnapshot>& snapshots = m_activeDrag->snapshots;
    // Built from the snapshots rather than the selection, so locked members, which stay put, are
    // not counted as moving.
    std::set<GamepadControlIdentity> moving;
    for (const GamepadControlDragSnapshot& snapshot : snapshots)
        moving.insert(snapshot.identity);
    const GamepadCustomization& document = m_port.customization();
    const GamepadSelectionTranslation resolved = resolveSelectionTranslation(
        snapshots, otherControlFrames(moving, current.controls), obstacleFrames(moving, current), translation,
        designerGridSettings(document), current.canvas, current.displayScale);
    m_activeAlignmentGuide = resolved.guide;
    const std::vector<QPointF> centers =
        selectionMoveCenters(snapshots, resolved.translation, current.canvas);
    GamepadCustomization changed = document;
    // Relies on selectionMoveCenters giving one centre per snapshot, in the same order.
    for (std::size_t i = 0; i < snapshots.size(); ++i)
        changed.setCenter(snapshots[i].identity, centers[i].x(), centers[i].y());
    writeGestureChange(changed, QStringLiteral("Move Selection"), m_activeDrag->didRegisterUndo);
}

void GamepadLayoutDesigner::moveEnded() {
    m_activeDrag.reset();
    m_activeAlignmentGuide.reset();
}

}  // namespace tavelo
