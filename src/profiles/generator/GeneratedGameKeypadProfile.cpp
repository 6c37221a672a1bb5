/*
 * Turns a generated keypad result into JSON and back. Decoding and encoding name the same seven
 * keys, and nested values such as the setup and the confidence go through their own codecs, so a
 * key renamed on one side has to be renamed on the other.
 */
#include "profiles/generator/GeneratedGameKeypadProfile.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {
using KeyBindingsCodec = AlternatingMapCodec<GameButton, GeneratedKeyBindingSpec>;
}

GeneratedGameKeypadProfile JsonCodec<GeneratedGameKeypadProfile>::decode(const QJsonValue& value,
                                                                         const JsonPath& path) {
    const ObjectReader object(value, path);
    GeneratedGameKeypadProfile result;
    result.requestedGameName = object.required<QString>(QLatin1StringView("requestedGameName"));
    result.resolvedGameName = object.required<QString>(QLatin1StringView("resolvedGameName"));
    result.profile = object.required<GamepadConfigurationProfile>(QLatin1StringView("profile"));
    // The map is keyed by GameButton and not by text, so it needs a codec of its own: a binding
    // for jump becomes jump's raw value followed by the binding. encode() goes through the same
    // codec, and the two must stay paired.
    result.keyBindings = object.requiredWith<KeyBindingsCodec>(QLatin1StringView("keyBindings"));
    result.source = object.required<QString>(QLatin1StringView("source"));
    result.confidence = object.required<GeneratedKeypadConfidence>(QLatin1StringView("confidence"));
    result.notes = object.required<std::vector<QString>>(QLatin1StringView("notes"));
    return result;
}

QJsonValue JsonCodec<GeneratedGameKeypadProfile>::encode(const GeneratedGameKeypadProfile& result) {
    return ObjectWriter()
        .set(QLatin1StringView("requestedGameName"), result.requestedGameName)
        .set(QLatin1StringView("resolvedGameName"), result.resolvedGameName)
        .set(QLatin1StringView("profile"), result.profile)
        .setWith<KeyBindingsCodec>(QLatin1StringView("keyBindings"), result.keyBindings)
        .set(QLatin1StringView("source"), result.source)
        .set(QLatin1StringView("confidence"), result.confidence)
        .set(QLatin1StringView("notes"), result.notes)
        .take();
}
