/*
 * Converts the four safe-area edges between a JSON object and their struct, with shared key
 * constants for both directions. ControllerClientDeviceInfo reaches this codec through its
 * optional insets field.
 */
#include "protocol/ControllerClientDeviceInsets.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {
constexpr QLatin1StringView kTop("top"), kLeading("leading"), kBottom("bottom"), kTrailing("trailing");
}  // namespace

ControllerClientDeviceInsets JsonCodec<ControllerClientDeviceInsets>::decode(const QJsonValue& value,
                                                                             const JsonPath& path) {
    ObjectReader reader(value, path);
    ControllerClientDeviceInsets insets;
    // A zero inset must be sent as 0; leaving the key out is an error and does not fall back to
    // the struct's default.
    insets.top = reader.required<double>(kTop);
    insets.leading = reader.required<double>(kLeading);
    insets.bottom = reader.required<double>(kBottom);
    insets.trailing = reader.required<double>(kTrailing);
    return insets;
}

QJsonValue JsonCodec<ControllerClientDeviceInsets>::encode(const ControllerClientDeviceInsets& insets) {
    return ObjectWriter()
        .set(kTop, insets.top)
        .set(kLeading, insets.leading)
        .set(kBottom, insets.bottom)
        .set(kTrailing, insets.trailing)
        .take();
}
