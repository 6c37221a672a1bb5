#pragma once

#include <array>

#include "protocol/coding/JsonCoding.h"

namespace tavelo::json {

// The shared coder of four-number records (colours, corner radii): four required numbers under the type's
// four keys, in key order, with no clamping either way.
using FourComponentKeys = std::array<QLatin1StringView, 4>;

std::array<double, 4> decodeFourComponentValue(const QJsonValue& value, const JsonPath& path,
                                               const FourComponentKeys& keys);
QJsonValue encodeFourComponentValue(const std::array<double, 4>& components, const FourComponentKeys& keys);

}  // namespace tavelo::json
