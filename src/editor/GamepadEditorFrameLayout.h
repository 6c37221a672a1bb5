#pragma once

#include <utility>

namespace tavelo {

// The width rules of the keypad editor's frame, in points. Plain functions: the frame view asks them on
// every size change and every drag of a resize handle, and tests drive them without a window.
namespace GamepadEditorFrameLayout {

// At or above this width the editor shows its side-by-side columns; below it one scrolling column.
inline constexpr double wideLayoutMinimumWidth = 900;

inline constexpr double setupsSidebarDefaultWidth = 236;
inline constexpr double setupsSidebarMinimumWidth = 180;
inline constexpr double setupsSidebarMaximumWidth = 360;
inline constexpr double inspectorDefaultWidth = 340;
inline constexpr double inspectorMinimumWidth = 280;
inline constexpr double inspectorMaximumWidth = 520;
// Kept beside the two sidebars: the two handles' room (20) and the smallest canvas column (320).
inline constexpr double reservedBesideSidebars = 20 + 320;
// The two sidebars never share less than this, however narrow the area.
inline constexpr double smallestSidebarsWidth = 460;
// Width of a resize handle between two columns.
inline constexpr double resizeHandleWidth = 10;
// Height of the canvas in the narrow column.
inline constexpr double narrowCanvasHeight = 430;
inline constexpr double narrowSpacing = 16;
inline constexpr double narrowPadding = 16;

struct SidebarWidths {
    double setups = setupsSidebarDefaultWidth;
    double inspector = inspectorDefaultWidth;

    friend bool operator==(const SidebarWidths&, const SidebarWidths&) = default;
};

bool usesWideLayout(double areaWidth);

// The widths shown in an area `total` points wide for the stored (requested) widths: each clamped to its
// range, and when both do not fit the room beside the canvas, the overflow taken from each in proportion
// to how far it stands above its minimum. Neither goes below its minimum; the stored values stay as they are.
SidebarWidths sidebarWidths(double total, double storedSetupsWidth, double storedInspectorWidth);

// The setups width a drag of its handle asks for: the width shown when the drag began plus the
// horizontal translation, kept between the minimum and what the area leaves beside the inspector.
double resizedSetupsWidth(double startWidth, double translation, double total, double inspectorWidth);
// The same for the inspector's handle; dragging it to the left widens the inspector.
double resizedInspectorWidth(double startWidth, double translation, double total, double setupsWidth);

}  // namespace GamepadEditorFrameLayout

}  // namespace tavelo
