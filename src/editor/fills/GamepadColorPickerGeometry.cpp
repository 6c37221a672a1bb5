/*
 * Maps between colours and handle positions, in pairs that undo each other, so a handle lands
 * where the pointer set it.
 */
#include "editor/fills/GamepadColorPickerGeometry.h"

#include "editor/HueSaturationBrightness.h"

namespace tavelo::GamepadColorPickerGeometry {

double displayedHue(const GamepadRGBAColor& color, double keptHue) {
    // Closer than this, two hues are the same one.
    constexpr double sameHue = 1e-9;
    const HueSaturationBrightness hsb = hueSaturationBrightness(color);
    // Near grey the computed hue carries no meaning, so the remembered one holds.
    if (hsb.saturation <= 0.001)
        return keptHue;
    // Hue 0 and 1 are both red; without this a handle dragged to the far end would jump to the
    // start.
    if (hsb.hue < sameHue && keptHue > 1 - sameHue)
        return keptHue;
    return hsb.hue;
}

QPointF planeHandleCenter(const GamepadRGBAColor& color, QSizeF size) {
    const HueSaturationBrightness hsb = hueSaturationBrightness(color);
    // Brightness grows upwards: saturation 0.25 and brightness 0.75 in 200 by 100 give (50, 25).
    return {clampedUnit(hsb.saturation) * size.width(), (1 - clampedUnit(hsb.brightness)) * size.height()};
}

std::pair<double, double> planeSaturationBrightness(QPointF location, QSizeF size) {
    // Sizes of 1 or less skip the division, which avoids dividing by zero.
    const double x = size.width() > 1 ? location.x() / size.width() : location.x();
    const double y = size.height() > 1 ? location.y() / size.height() : location.y();
    return {clampedUnit(x), 1 - clampedUnit(y)};
}

double sliderValue(double x, double width, double handleSize) {
    const double usable = width - handleSize;
    double value = x - handleSize / 2;
    if (usable > 1)
        value /= usable;
    return clampedUnit(value);
}

QPointF sliderHandleCenter(double value, QSizeF size, double handleSize) {
    const double usable = size.width() - handleSize > 1 ? size.width() - handleSize : 1;
    // Value 0.5 with width 200 and handle 24 gives 0.5 * 176 + 12 = 100.
    return {clampedUnit(value) * usable + handleSize / 2, size.height() / 2};
}

}  // namespace tavelo::GamepadColorPickerGeometry
