/*
 * Searches for the word anywhere in the key, so "iphone17proportrait" gives portrait; a key with
 * neither word gives none.
 */
#include "model/style/GamepadEditorDeviceOrientation.h"

namespace tavelo {

std::optional<GamepadEditorDeviceOrientation> deviceOrientationFromText(QStringView text) {
    if (text.contains(u"portrait"))
        return GamepadEditorDeviceOrientation::portrait;
    if (text.contains(u"landscape"))
        return GamepadEditorDeviceOrientation::landscape;
    return std::nullopt;
}

}  // namespace tavelo
