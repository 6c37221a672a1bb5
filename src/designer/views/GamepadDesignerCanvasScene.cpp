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
    if (scene.isMeasuringSelection)
        scene.measurementPair = designer.measurementPair(scene.controls);
    scene.alignmentGuide = designer.activeAlignmentGuide();
    scene.activeDraw = designer.activeDraw();
    return scene;
}

std::vector<GamepadResolvedControl> GamepadDesignerCanvasScene::selectedControls() const {
    return selectedResolvedControls(selection, controls);
}

}  // namespace tavelo
