/*
 * Scales the selected controls together while a corner of their common frame is dragged. The first
 * change captures the start bounds and members, and later ones compute from that capture and the
 * whole travel, so errors do not build up between events. All members go into one document write.
 * groupResizeEnded must close the gesture, or the next one with the same selection and corner
 * would continue from the old start frames.
 */
#include "designer/DesignerGeometry.h"
#include "designer/GamepadLayoutDesigner.h"

// Resizing a selection of two or more controls by a corner of the group frame.
namespace tavelo {

void GamepadLayoutDesigner::groupResizeChanged(GamepadResizeHandleCorner corner,
                                               const GamepadDesignerDragValue& drag,
                                               const std::vector<GamepadResolvedControl>& selected) {
    groupResizeChanged(corner, drag, selected, scene());
}

void GamepadLayoutDesigner::groupResizeChanged(GamepadResizeHandleCorner corner,
                                               const GamepadDesignerDragValue& drag,
                                               const std::vector<GamepadResolvedControl>& selected,
                                               const Scene& current) {
    std::set<GamepadControlIdentity> identities;
    for (const GamepadResolvedControl& control : selected)
        identities.insert(control.id);
    // Another selection or corner starts a new capture, whose undo flag is unset, so it gets its
    // own undo step.
    if (!m_activeGroupResize || m_activeGroupResize->selectionIDs != identities ||
        m_activeGroupResize->corner != corner)
        m_activeGroupResize = makeGroupResizeState(corner, selected, current.canvas);
    if (!m_activeGroupResize)
        return;
    GamepadGroupResizeState& state = *m_activeGroupResize;
    // Travel arrives in view points and is divided by the scale; the members themselves are left
    // out of the obstacles.
    const QRectF bounds = groupResizeBounds(state, drag.translation() / current.displayScale, current.canvas,
                                            obstacleFrames(state.selectionIDs, current));
    if (!framesDiffer(state.startBounds, bounds))
        return;

    const double w = std::max(current.canvas.width(), 1.0);
    const double h = std::max(current.canvas.height(), 1.0);
    GamepadCustomization changed = m_port.customization();
    for (const GamepadGroupResizeControlState& member : state.controls) {
        const QRectF frame = groupMemberFrame(member, state.startBounds, bounds);
        const auto place = [&](GamepadButtonCustomization& layout) {
            // Scales are relative to the base size, not the start frame: a member with base width
            // 50 that goes from 100 to 150 stores 3, not 1.5.
            layout.widthScale = frame.width() / member.baseSize.width();
            layout.heightScale = frame.height() / member.baseSize.height();
            layout.centerX = frame.center().x() / w;
            layout.centerY = frame.center().y() / h;
        };
        // Built-in controls are read and stored through the document's layout calls, custom ones
        // are edited in place. A custom control that is gone is passed over.
        if (const std::optional<GameButton> button = member.identity.button()) {
            GamepadButtonCustomization layout = changed.layout(*button);
            place(layout);
            changed.setLayout(layout, *button);
            continue;
        }
        for (GamepadCustomButton& control : changed.customButtons) {
            if (control.id == member.identity.uuid()) {
                place(control.layout);
                break;
            }
        }
    }
    // The flag lives in the captured state, so all the writes of one drag share one undo step.
    writeGestureChange(changed, QStringLiteral("Resize Selection"), state.didRegisterUndo);
}

void GamepadLayoutDesigner::resizeGroupBy(const std::vector<GamepadResolvedControl>& selected,
                                          GamepadResizeHandleCorner corner, double points) {
    // Ending at once makes this a complete gesture, so the next call captures the new frames.
    groupResizeChanged(corner, outwardDrag(corner, points), selected);
    groupResizeEnded();
}

void GamepadLayoutDesigner::groupResizeEnded() {
    m_activeGroupResize.reset();
}

}  // namespace tavelo
