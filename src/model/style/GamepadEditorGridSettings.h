#pragma once

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The editor grid and its snapping. Lengths are in canvas points.
struct GamepadEditorGridSettings {
    bool showsGrid = false;
    bool snapToGrid = false;
    bool snapToObjects = true;
    double gridSize = 16;      // grid spacing, 4...128
    double snapTolerance = 6;  // 0...32

    static GamepadEditorGridSettings defaultSettings() { return {}; }

    // gridSize clamped to 4...128 (not finite: 4), snapTolerance to 0...32 (not finite: 0).
    GamepadEditorGridSettings normalized() const;
    // After normalisation, exactly the default values.
    bool isDefault() const;

    friend bool operator==(const GamepadEditorGridSettings&, const GamepadEditorGridSettings&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadEditorGridSettings> {
    static GamepadEditorGridSettings decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadEditorGridSettings& grid);
};
