/*
 * Declares a plain value type and the JsonCodec specialization through which the generic JSON
 * readers and writers find its conversion, also when it is nested in a ControllerMessage.
 */
#pragma once

#include <QString>
#include <optional>

#include "protocol/ControllerClientDeviceInsets.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The phone's description of itself, sent with "hello". Sizes are in points, scales are factors.
struct ControllerClientDeviceInfo {
    QString deviceName;
    std::optional<QString> modelIdentifier;
    QString systemName;
    QString systemVersion;
    double screenBoundsWidth = 0;
    double screenBoundsHeight = 0;
    double nativeBoundsWidth = 0;
    double nativeBoundsHeight = 0;
    double scale = 0;
    double nativeScale = 0;
    std::optional<ControllerClientDeviceInsets> safeAreaInsets;
    std::optional<QString> interfaceOrientation;

    // Compares the doubles exactly, without tolerance. ControllerMessage's own defaulted
    // comparison needs this operator, so removing it would delete that one.
    friend bool operator==(const ControllerClientDeviceInfo&, const ControllerClientDeviceInfo&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::ControllerClientDeviceInfo> {
    static ControllerClientDeviceInfo decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const ControllerClientDeviceInfo& info);
};
