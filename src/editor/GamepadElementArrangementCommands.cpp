/*
 * Moves the selected controls in the layer order or on the canvas. Every command edits a copy of
 * the editor's document and submits it with one applyCustomizationChange call after all its
 * changes. Aligning and distributing take the controls as resolved at the current canvas size,
 * work out target centres in points, and store them as fractions of the canvas.
 */
#include "editor/GamepadElementArrangementCommands.h"

#include "editor/GamepadCustomizationEditor.h"
#include "model/GamepadCanvasPlacementRules.h"
#include "model/GamepadControlPlacement.h"

namespace tavelo {

namespace {

double coordinate(const GamepadResolvedControl& control, GamepadArrangementAxis axis) {
    return axis == GamepadArrangementAxis::horizontal ? control.center.x() : control.center.y();
}

// Stores the wanted centre (points), kept wholly on the canvas.
void placeCenter(GamepadCustomization& document, const GamepadResolvedControl& control, QPointF wanted,
                 QSizeF canvas) {
    // The helper takes a fraction of the canvas and answers in points, hence a division before and
    // after it. On a canvas 800 wide, a wanted x of 200 goes in as 0.25, comes back as 200 if the
    // control fits there, and is stored as 0.25.
    const QPointF center = centerInsideCanvasCentringOversized(
        QPointF(wanted.x() / canvas.width(), wanted.y() / canvas.height()), control.size, canvas);
    document.setCenter(control.id, center.x() / canvas.width(), center.y() / canvas.height());
}

QPointF withCoordinate(const GamepadResolvedControl& control, GamepadArrangementAxis axis, double value) {
    return axis == GamepadArrangementAxis::horizontal ? QPointF(value, control.center.y())
                                                      : QPointF(control.center.x(), value);
}

}  // namespace

void GamepadElementArrangementCommands::restackSelectedControl(GamepadLayerMove move) {
    const GamepadControlIdentity identity = m_editor.selectedControlID();
    GamepadCustomization document = m_editor.customization();
    switch (move) {
        case GamepadLayerMove::sendToBack:
            document.sendLayerToBack(identity);
            break;
        case GamepadLayerMove::sendBackward:
            document.sendLayerBackward(identity);
            break;
        case GamepadLayerMove::bringForward:
            document.bringLayerForward(identity);
            break;
        case GamepadLayerMove::bringToFront:
            document.bringLayerToFront(identity);
            break;
    }
    m_editor.applyCustomizationChange(document);
}

std::vector<GamepadResolvedControl> GamepadElementArrangementCommands::selectedResolvedControls() const {
    // A copy, so adding the primary control below leaves the editor's own selection alone.
    GamepadControlIdentitySet wanted = m_editor.selectedControlIDs();
    if (wanted.empty())
        wanted.insert(m_editor.selectedControlID());
    std::vector<GamepadResolvedControl> selected;
    // Walking the resolved controls instead of the set keeps their order and skips selected
    // controls that are not resolved. The result can be shorter than the selection, so callers
    // test its size.
    for (GamepadResolvedControl& control :
         m_editor.customization().resolvedControls(m_editor.currentCanvasLayoutSize())) {
        if (wanted.contains(control.id))
            selected.push_back(std::move(control));
    }
    return selected;
}

void GamepadElementArrangementCommands::alignSelection(GamepadArrangementAxis axis) {
    const std::vector<GamepadResolvedControl> controls = selectedResolvedControls();
    if (controls.size() < 2)
        return;
    double sum = 0;
    for (const GamepadResolvedControl& control : controls)
        sum += coordinate(control, axis);
    // Locked controls weigh in the mean: centres at 100, 200 and 600 give 300, and if the last is
    // locked it stays at 600 while the others move to 300.
    const double target = sum / static_cast<double>(controls.size());
    const QSizeF canvas = m_editor.currentCanvasLayoutSize();
    GamepadCustomization document = m_editor.customization();
    for (const GamepadResolvedControl& control : controls) {
        if (!control.isLocationLocked)
            placeCenter(document, control, withCoordinate(control, axis, target), canvas);
    }
    m_editor.applyCustomizationChange(document);
}

void GamepadElementArrangementCommands::distributeSelection(GamepadArrangementAxis axis) {
    std::vector<GamepadResolvedControl> controls = selectedResolvedControls();
    // Must come before front and back are read, because the controls arrive in layer order, not by
    // position.
    sortResolvedControlsByCenter(controls, axis == GamepadArrangementAxis::vertical);
    // Also keeps the divisor below at two or more.
    if (controls.size() < 3)
        return;
    const double start = coordinate(controls.front(), axis);
    // Centres at 100, 150 and 500 give a step of 200, so the middle one goes to 300. A locked
    // control still uses up its slot.
    const double step =
        (coordinate(controls.back(), axis) - start) / static_cast<double>(controls.size() - 1);
    const QSizeF canvas = m_editor.currentCanvasLayoutSize();
    GamepadCustomization document = m_editor.customization();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i].isLocationLocked) {
            placeCenter(document, controls[i],
                        withCoordinate(controls[i], axis, start + static_cast<double>(i) * step), canvas);
        }
    }
    m_editor.applyCustomizationChange(document);
}

}  // namespace tavelo
