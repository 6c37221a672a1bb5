#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "model/style/GamepadEditorDeviceFrameStyle.h"
#include "model/style/GamepadEditorDeviceOrientation.h"

namespace tavelo {

struct GamepadEditorDeviceFrame;

// One phone model: its screen geometry and the names it is found by. Sizes are given in portrait, the
// width being the short side.
struct GamepadEditorDeviceSpec {
    QString id;           // "iphone-17-pro"; custom sizes "custom-<short>x<long>"
    QString displayName;  // "iPhone 17 Pro"
    QSizeF portraitScreenPoints;
    QSizeF nativePixels;
    double scale = 3;  // points to pixels
    double nativeScale = 3;
    GamepadEditorDeviceFrameStyle frameStyle = GamepadEditorDeviceFrameStyle::dynamicIsland;
    QStringList modelIdentifiers;  // hardware identifiers such as "iPhone18,1", compared exactly
    QStringList aliases;

    // The 34 phone models in their fixed order; built once, thread-safe, never changed afterwards.
    static const std::vector<GamepadEditorDeviceSpec>& catalog();

    // A frame of any other canvas size, in points. Sides are rounded and clamped to 240...1800; a side
    // that is not finite or not greater than 1 gives none. Without an orientation, the longer side
    // decides (equal sides give landscape).
    static std::optional<GamepadEditorDeviceFrame> custom(
        double width, double height, std::optional<GamepadEditorDeviceOrientation> orientation);

    // Sizes compare exactly (QSizeF's own == is fuzzy).
    friend bool operator==(const GamepadEditorDeviceSpec& a, const GamepadEditorDeviceSpec& b);
};

size_t qHash(const GamepadEditorDeviceSpec& spec, size_t seed = 0) noexcept;

// One canvas side as text: a whole number when the value is within 0.001 of one («402»), otherwise
// one decimal place («12.3»).
QString deviceDimensionText(double value);

}  // namespace tavelo
