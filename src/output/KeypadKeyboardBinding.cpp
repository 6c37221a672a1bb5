/*
 * Resolves a stored keypad shortcut to the strokes it types, and converts shortcuts and their
 * strokes to and from JSON. Decoding keeps the top-level key and the sequence side by side without
 * comparing them; strokes() decides which one counts.
 */
#include "output/KeypadKeyboardBinding.h"

namespace tavelo {

std::vector<KeypadKeyboardStrokeBinding> KeypadKeyboardBinding::strokes() const {
    // An empty sequence counts like an absent one, so the result holds at least one stroke. With
    // keyCode 40 and a sequence holding only key 8, the result is just key 8.
    if (sequence && !sequence->empty())
        return *sequence;
    return {KeypadKeyboardStrokeBinding{keyCode, modifiersRawValue}};
}

}  // namespace tavelo

namespace tavelo::json {

KeypadKeyboardStrokeBinding JsonCodec<KeypadKeyboardStrokeBinding>::decode(const QJsonValue& value,
                                                                           const JsonPath& path) {
    ObjectReader reader(value, path);
    // A braced list is evaluated left to right, so keyCode is read before modifiersRawValue.
    return {reader.required<quint16>(QLatin1StringView("keyCode")),
            reader.required<quint8>(QLatin1StringView("modifiersRawValue"))};
}

QJsonValue JsonCodec<KeypadKeyboardStrokeBinding>::encode(const KeypadKeyboardStrokeBinding& stroke) {
    return ObjectWriter()
        .set(QLatin1StringView("keyCode"), stroke.keyCode)
        .set(QLatin1StringView("modifiersRawValue"), stroke.modifiersRawValue)
        .take();
}

KeypadKeyboardBinding JsonCodec<KeypadKeyboardBinding>::decode(const QJsonValue& value,
                                                               const JsonPath& path) {
    ObjectReader reader(value, path);
    KeypadKeyboardBinding binding;
    binding.keyCode = reader.required<quint16>(QLatin1StringView("keyCode"));
    binding.modifiersRawValue = reader.required<quint8>(QLatin1StringView("modifiersRawValue"));
    // Stored as read: a one-stroke sequence is not folded into the top-level key here.
    binding.sequence =
        reader.optional<std::vector<KeypadKeyboardStrokeBinding>>(QLatin1StringView("sequence"));
    return binding;
}

QJsonValue JsonCodec<KeypadKeyboardBinding>::encode(const KeypadKeyboardBinding& binding) {
    return ObjectWriter()
        .set(QLatin1StringView("keyCode"), binding.keyCode)
        .set(QLatin1StringView("modifiersRawValue"), binding.modifiersRawValue)
        .setOptional(QLatin1StringView("sequence"), binding.sequence)
        .take();
}

}  // namespace tavelo::json
