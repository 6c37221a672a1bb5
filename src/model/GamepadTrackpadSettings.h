#pragma once

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// How a trackpad control drives the pointer.
struct GamepadTrackpadSettings {
    double sensitivity = 1.2;         // pointer speed factor, 0.2 to 4 after normalisation
    double scrollSensitivity = 0.85;  // scroll speed factor, 0.1 to 4 after normalisation
    bool tapToClick = true;
    bool twoFingerScroll = true;
    bool naturalScrolling = true;  // scrolling follows the fingers

    // The speed ranges: normalisation clamps into them and the editor's sliders span them.
    static constexpr double minimumSensitivity = 0.2;
    static constexpr double minimumScrollSensitivity = 0.1;
    static constexpr double maximumSensitivity = 4.0;

    static GamepadTrackpadSettings defaultSettings() { return {}; }

    // Speeds clamped; a non-finite speed becomes its range's lower bound. Flags kept.
    GamepadTrackpadSettings normalized() const;

    friend bool operator==(const GamepadTrackpadSettings&, const GamepadTrackpadSettings&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadTrackpadSettings> {
    // All five keys required.
    static tavelo::GamepadTrackpadSettings decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadTrackpadSettings& settings);
};
