/*
 * Converts the phone's device description between JSON and its struct. Decoding reads each key
 * through one ObjectReader tied to the JSON path, so a problem is reported against the key that
 * caused it. Encoding writes the same keys through one ObjectWriter. Both directions share the key
 * constants below, which keeps the spelling identical on the way in and out. The nested insets go
 * through their own JsonCodec specialization.
 */
#include "protocol/ControllerClientDeviceInfo.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {
constexpr QLatin1StringView kDeviceName("deviceName"), kModelIdentifier("modelIdentifier"),
    kSystemName("systemName"), kSystemVersion("systemVersion"), kScreenBoundsWidth("screenBoundsWidth"),
    kScreenBoundsHeight("screenBoundsHeight"), kNativeBoundsWidth("nativeBoundsWidth"),
    kNativeBoundsHeight("nativeBoundsHeight"), kScale("scale"), kNativeScale("nativeScale"),
    kSafeAreaInsets("safeAreaInsets"), kInterfaceOrientation("interfaceOrientation");
}  // namespace

ControllerClientDeviceInfo JsonCodec<ControllerClientDeviceInfo>::decode(const QJsonValue& value,
                                                                         const JsonPath& path) {
    ObjectReader reader(value, path);
    ControllerClientDeviceInfo info;
    info.deviceName = reader.required<QString>(kDeviceName);
    // Absence is legal here and stays visible as an empty optional, unlike the names around it,
    // whose absence fails the whole decode.
    info.modelIdentifier = reader.optional<QString>(kModelIdentifier);
    info.systemName = reader.required<QString>(kSystemName);
    info.systemVersion = reader.required<QString>(kSystemVersion);
    info.screenBoundsWidth = reader.required<double>(kScreenBoundsWidth);
    info.screenBoundsHeight = reader.required<double>(kScreenBoundsHeight);
    info.nativeBoundsWidth = reader.required<double>(kNativeBoundsWidth);
    info.nativeBoundsHeight = reader.required<double>(kNativeBoundsHeight);
    info.scale = reader.required<double>(kScale);
    info.nativeScale = reader.required<double>(kNativeScale);
    // The insets may be missing as a whole, but not in part: an object with only three of its four
    // edges fails this decode too, because the insets codec requires each edge.
    info.safeAreaInsets = reader.optional<ControllerClientDeviceInsets>(kSafeAreaInsets);
    info.interfaceOrientation = reader.optional<QString>(kInterfaceOrientation);
    return info;
}

QJsonValue JsonCodec<ControllerClientDeviceInfo>::encode(const ControllerClientDeviceInfo& info) {
    ObjectWriter writer;
    // set writes its key unconditionally, while setOptional leaves the key out when the value is
    // absent, so decoding the result yields an empty optional again.
    writer.set(kDeviceName, info.deviceName)
        .setOptional(kModelIdentifier, info.modelIdentifier)
        .set(kSystemName, info.systemName)
        .set(kSystemVersion, info.systemVersion)
        .set(kScreenBoundsWidth, info.screenBoundsWidth)
        .set(kScreenBoundsHeight, info.screenBoundsHeight)
        .set(kNativeBoundsWidth, info.nativeBoundsWidth)
        .set(kNativeBoundsHeight, info.nativeBoundsHeight)
        .set(kScale, info.scale)
        .set(kNativeScale, info.nativeScale)
        .setOptional(kSafeAreaInsets, info.safeAreaInsets)
        .setOptional(kInterfaceOrientation, info.interfaceOrientation);
    return writer.take();
}
