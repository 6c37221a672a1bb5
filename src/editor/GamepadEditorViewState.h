#pragma once

#include <QSizeF>
#include <QString>
#include <optional>
#include <set>

#include "designer/GamepadCanvasTool.h"
#include "editor/GamepadFillPopoverTab.h"
#include "editor/GamepadInspectorAccordionSection.h"
#include "model/GamepadButtonCustomization.h"

namespace tavelo {

// The editor's presentation state that no rule of the editor core reads: drags in progress, open
// sections and popovers, the canvas tool, the copied style and status texts. Lengths in points.
struct GamepadEditorViewState {
    std::optional<double> configurationSidebarDragStart;  // setups-sidebar width when a resize began
    std::optional<double> inspectorSidebarDragStart;      // inspector width when a resize began
    std::optional<double> canvasZoomGestureStart;         // zoom when a pinch began
    std::set<GamepadInspectorAccordionSection> expandedInspectorSections;
    double deviceFrameMotionRotationDegrees = 0;
    QSizeF deviceFrameMotionOffset{0, 0};
    GamepadCanvasTool activeCanvasTool = GamepadCanvasTool::select;
    bool isFillColorPopoverPresented = false;
    bool isJoystickKnobColorPopoverPresented = false;
    bool isBackgroundColorPopoverPresented = false;
    GamepadFillPopoverTab activeFillPopoverTab = GamepadFillPopoverTab::solid;
    bool isFillImageImporterPresented = false;
    std::optional<QString> fillImageImportError;
    double fillColorPickerHue = 0;  // 0...1, shared by the colour plane and the hue slider
    std::optional<GamepadButtonCustomization> copiedElementStyle;
    std::optional<QString> attachedApplicationStatus;

    friend bool operator==(const GamepadEditorViewState&, const GamepadEditorViewState&) = default;
};

}  // namespace tavelo
