/*
 * Reads and writes four numbers as a JSON object, pairing each component with the key at the same
 * index. Both directions need the same key array, since a reordered one would swap components
 * without an error.
 */
#include "model/FourComponentCoding.h"

namespace tavelo::json {

std::array<double, 4> decodeFourComponentValue(const QJsonValue& value, const JsonPath& path,
                                               const FourComponentKeys& keys) {
    const ObjectReader reader(value, path);
    std::array<double, 4> components{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        components[i] = reader.required<double>(keys[i]);
    return components;
}

QJsonValue encodeFourComponentValue(const std::array<double, 4>& components, const FourComponentKeys& keys) {
    ObjectWriter writer;
    for (std::size_t i = 0; i < keys.size(); ++i)
        writer.set(keys[i], components[i]);
    return writer.take();
}

}  // namespace tavelo::json
