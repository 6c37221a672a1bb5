#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// How a phone is held while the keypad is designed on it.
enum class GamepadEditorDeviceOrientation : quint8 { landscape, portrait };

template <>
struct EnumTraits<GamepadEditorDeviceOrientation> {
    static constexpr std::array<EnumCase<GamepadEditorDeviceOrientation>, 2> cases{{
        {GamepadEditorDeviceOrientation::landscape, "landscape"},
        {GamepadEditorDeviceOrientation::portrait, "portrait"},
    }};
};
static_assert(enumTableIsInOrder<GamepadEditorDeviceOrientation>());

// The orientation a text names: "portrait" wins over "landscape" when both appear. Case-sensitive, so
// callers pass a lookup key (already lower case).
std::optional<GamepadEditorDeviceOrientation> deviceOrientationFromText(QStringView text);

}  // namespace tavelo
