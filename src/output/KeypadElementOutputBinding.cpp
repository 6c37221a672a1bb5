/*
 * Stores one element binding as a JSON object and reads it back. The keyboard part may be missing,
 * while gamepadButtons is written even for an empty set, because decoding requires that key.
 */
#include "output/KeypadElementOutputBinding.h"

namespace tavelo::json {

KeypadElementOutputBinding JsonCodec<KeypadElementOutputBinding>::decode(const QJsonValue& value,
                                                                         const JsonPath& path) {
    ObjectReader reader(value, path);
    KeypadElementOutputBinding binding;
    binding.keyboard = reader.optional<KeypadKeyboardBinding>(QLatin1StringView("keyboard"));
    binding.gamepadButtons =
        reader.required<std::set<VirtualGamepadButton>>(QLatin1StringView("gamepadButtons"));
    return binding;
}

QJsonValue JsonCodec<KeypadElementOutputBinding>::encode(const KeypadElementOutputBinding& binding) {
    // The key names must match those in decode, or a saved binding cannot be read back.
    return ObjectWriter()
        .setOptional(QLatin1StringView("keyboard"), binding.keyboard)
        .set(QLatin1StringView("gamepadButtons"), binding.gamepadButtons)
        .take();
}

}  // namespace tavelo::json
