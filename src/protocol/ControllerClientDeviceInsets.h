#pragma once

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The phone's safe-area insets in points; all four keys are required in JSON.
struct ControllerClientDeviceInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;

    friend bool operator==(const ControllerClientDeviceInsets&,
                           const ControllerClientDeviceInsets&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::ControllerClientDeviceInsets> {
    static ControllerClientDeviceInsets decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const ControllerClientDeviceInsets& insets);
};
