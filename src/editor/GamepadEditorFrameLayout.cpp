/*
 * Shares out the editor's width between the two sidebars and the space reserved beside them.
 * sidebarWidths fits a pair of stored widths to a total, while the two resize functions turn a
 * drag into a new width for one sidebar and take the other's as fixed.
 */
#include "editor/GamepadEditorFrameLayout.h"

#include <algorithm>
#include <cmath>

namespace tavelo::GamepadEditorFrameLayout {

bool usesWideLayout(double areaWidth) {
    return areaWidth >= wideLayoutMinimumWidth;
}

SidebarWidths sidebarWidths(double total, double storedSetupsWidth, double storedInspectorWidth) {
    // A stored value that is not a number asks for the default.
    const auto finiteOr = [](double value, double fallback) {
        // Infinity gives the default too, where a plain clamp would pick a limit.
        return std::isfinite(value) ? value : fallback;
    };
    double setups = std::clamp(finiteOr(storedSetupsWidth, setupsSidebarDefaultWidth),
                               setupsSidebarMinimumWidth, setupsSidebarMaximumWidth);
    double inspector = std::clamp(finiteOr(storedInspectorWidth, inspectorDefaultWidth),
                                  inspectorMinimumWidth, inspectorMaximumWidth);
    double available = total - reservedBesideSidebars;
    // Written as a negation so that a NaN total also ends up at the smallest width.
    if (!(available >= smallestSidebarsWidth))
        available = smallestSidebarsWidth;
    if (setups + inspector > available) {
        const double overflow = setups + inspector - available;
        const double setupsExcess = setups - setupsSidebarMinimumWidth;
        const double inspectorExcess = inspector - inspectorMinimumWidth;
        const double excess = setupsExcess + inspectorExcess;
        // Guards the division: with both sidebars at their minimum there is nothing to take.
        if (excess > 0) {
            // Each sidebar gives up width in proportion to what it has above its minimum. With an
            // overflow of 30 and excesses of 40 and 20, setups loses 20 and the inspector 10.
            setups -= overflow * setupsExcess / excess;
            inspector -= overflow * inspectorExcess / excess;
        }
    }
    return {std::clamp(setups, setupsSidebarMinimumWidth, setupsSidebarMaximumWidth),
            std::clamp(inspector, inspectorMinimumWidth, inspectorMaximumWidth)};
}

double resizedSetupsWidth(double startWidth, double translation, double total, double inspectorWidth) {
    const double upper = std::min(setupsSidebarMaximumWidth, total - inspectorWidth - reservedBesideSidebars);
    const double raised = std::max(startWidth + translation, setupsSidebarMinimumWidth);
    // The minimum wins over the upper limit when the total is too narrow for both.
    return std::min(raised, std::max(setupsSidebarMinimumWidth, upper));
}

double resizedInspectorWidth(double startWidth, double translation, double total, double setupsWidth) {
    const double upper = std::min(inspectorMaximumWidth, total - setupsWidth - reservedBesideSidebars);
    // The translation is subtracted here, so a drag of +15 narrows the inspector by 15, where it
    // would widen setups.
    const double raised = std::max(startWidth - translation, inspectorMinimumWidth);
    return std::min(raised, std::max(inspectorMinimumWidth, upper));
}

}  // namespace tavelo::GamepadEditorFrameLayout
