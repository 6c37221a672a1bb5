/*
 * Converts a keypad description between JSON and its struct, accepting several keys for the game
 * name on the way in but writing one on the way out.
 */
#include "profiles/generator/AgentKeypadSpec.h"

using namespace tavelo;
using namespace tavelo::json;

AgentKeypadSpec JsonCodec<AgentKeypadSpec>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader object(value, path);
    AgentKeypadSpec spec;
    // The first key present decides: its value is taken even when it is an empty string, and a
    // value of the wrong type fails the read instead of moving on to the next key. With no key
    // present, the struct's default name stays.
    for (const char* key : {"gameName", "name", "game"}) {
        if (object.has(QLatin1StringView(key))) {
            spec.gameName = object.required<QString>(QLatin1StringView(key));
            break;
        }
    }
    spec.source = object.optional<QString>(QLatin1StringView("source"));
    spec.confidence = object.optional<GeneratedKeypadConfidence>(QLatin1StringView("confidence"));
    spec.notes = object.valueOr<std::vector<QString>>(QLatin1StringView("notes"), {});
    spec.controls = object.required<std::vector<AgentKeypadControlSpec>>(QLatin1StringView("controls"));
    return spec;
}

QJsonValue JsonCodec<AgentKeypadSpec>::encode(const AgentKeypadSpec& spec) {
    return ObjectWriter()
        .set(QLatin1StringView("gameName"), spec.gameName)
        .setOptional(QLatin1StringView("source"), spec.source)
        .setOptional(QLatin1StringView("confidence"), spec.confidence)
        .set(QLatin1StringView("notes"), spec.notes)
        .set(QLatin1StringView("controls"), spec.controls)
        .take();
}
