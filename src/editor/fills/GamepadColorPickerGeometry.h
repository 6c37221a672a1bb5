#pragma once

#include <QPointF>
#include <QSizeF>

#include "model/GamepadRGBAColor.h"

// Where the colour widgets put their handles and what a pointer location means, in the widget's own
// points (origin top left, y down). Pure, so the rules are tested without a widget.
namespace tavelo::GamepadColorPickerGeometry {

// The hue shown: the colour's own while its saturation is above 0.001, else the kept hue. Red is both ends
// of the hue track (0 and 1): a red whose kept hue is the track's right end shows there.
double displayedHue(const GamepadRGBAColor& color, double keptHue);

// The plane: saturation grows to the right, brightness to the top.
QPointF planeHandleCenter(const GamepadRGBAColor& color, QSizeF size);
// The saturation and brightness under `location`, each clamped to 0...1; a side of 1 point or less
// takes the location unscaled.
std::pair<double, double> planeSaturationBrightness(QPointF location, QSizeF size);

// A slider's value (0...1) at `x`, and the centre of its handle for `value`. A slider narrower than its
// handle uses a length of 1 point.
double sliderValue(double x, double width, double handleSize);
QPointF sliderHandleCenter(double value, QSizeF size, double handleSize);

}  // namespace tavelo::GamepadColorPickerGeometry
