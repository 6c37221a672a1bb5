#pragma once

#include <QString>

#include "model/style/GamepadEditorDeviceOrientation.h"

namespace tavelo {

// "Landscape" or "Portrait", as the editor names an orientation.
QString deviceOrientationTitle(GamepadEditorDeviceOrientation orientation);

}  // namespace tavelo
