/*
 * Reads and writes one key binding as a JSON object with the same two keys in both directions; the
 * key names pass through as plain text and are not interpreted here.
 */
#include "profiles/generator/GeneratedKeyBindingSpec.h"

using namespace tavelo;
using namespace tavelo::json;

GeneratedKeyBindingSpec JsonCodec<GeneratedKeyBindingSpec>::decode(const QJsonValue& value,
                                                                   const JsonPath& path) {
    const ObjectReader reader(value, path);
    GeneratedKeyBindingSpec binding;
    binding.key = reader.required<QString>(QLatin1StringView("key"));
    binding.modifiers = reader.required<std::vector<QString>>(QLatin1StringView("modifiers"));
    return binding;
}

QJsonValue JsonCodec<GeneratedKeyBindingSpec>::encode(const GeneratedKeyBindingSpec& binding) {
    // An empty modifiers list is written too, because decode() requires the key.
    return ObjectWriter()
        .set(QLatin1StringView("key"), binding.key)
        .set(QLatin1StringView("modifiers"), binding.modifiers)
        .take();
}
