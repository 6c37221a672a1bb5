/*
 * Builds the snapshot that one canvas paint works from, and derives from a document or a selection
 * what the comparison and the drawing of scenes need.
 */
#include "designer/views/GamepadDesignerCanvasScene.h"

#include "designer/GamepadLayoutDesigner.h"

namespace tavelo {

GamepadDesignerCanvasScene GamepadDesignerCanvasScene::capture(const GamepadLayoutDesigner& designer,
                                                               const GamepadLayoutDesignerPort& port,
                                                               ColorScheme scheme) {
    GamepadDesignerCanvasScene scene;
    scene.document = port.customization();
    scene.controls = designer.resolvedControls();
    scene.selection = port.selection();
    scene.tool = port.activeTool();
    scene.canvas = designer.canvasSize();
    scene.displayScale = designer.displayScale();
    scene.scheme = scheme;
    scene.hoveredControlID = designer.hoveredControlID();
    scene.isHoveringCanvasBackground = designer.isHoveringCanvasBackground();
    scene.isMeasuringSelection = designer.isMeasuringSelection();
    // The pair is worked out from the controls captured above, so they must be filled in first. It
    // stays empty while no measuring is going on.
    if (scene.isMeasuringSelection)
        scene.measurementPair = designer.measurementPair(scene.controls);
    scene.alignmentGuide = designer.activeAlignmentGuide();
    scene.activeDraw = designer.activeDraw();
    return scene;
}

// Works on its own copy, so the caller's document keeps its controls. The update time is zeroed
// because it would make documents of equal look compare as different; of the design metadata only
// the layer order goes, and the rest still counts.
GamepadCustomization GamepadDesignerCanvasScene::withoutControls(GamepadCustomization document) {
    document.customButtons.clear();
    document.buttonCustomizations.clear();
    document.elements.clear();
    document.labelOverrides.clear();
    document.updatedAt = 0;
    if (document.designMetadata)
        document.designMetadata->layerOrder.clear();
    return document;
}

std::vector<GamepadResolvedControl> GamepadDesignerCanvasScene::selectedControls() const {
    return selectedResolvedControls(selection, controls);
}

}  // namespace tavelo
