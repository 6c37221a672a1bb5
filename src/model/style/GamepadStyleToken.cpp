/*
 * Maps one style token to and from a JSON object, handing the nested look to its own codec.
 */
#include "model/style/GamepadStyleToken.h"

namespace tavelo::json {

GamepadStyleToken JsonCodec<GamepadStyleToken>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadStyleToken token;
    // The id is not slugged and the name is not trimmed here; GamepadStyleLibrary::normalized()
    // does both later.
    token.id = reader.required<QString>(QLatin1StringView("id"));
    token.name = reader.required<QString>(QLatin1StringView("name"));
    // An empty list is kept as read and is only expanded to every kind when the library is
    // normalised.
    token.appliesTo = reader.required<std::vector<GamepadCustomControlKind>>(QLatin1StringView("appliesTo"));
    token.visualStyle = reader.required<GamepadControlVisualStyle>(QLatin1StringView("visualStyle"));
    return token;
}

QJsonValue JsonCodec<GamepadStyleToken>::encode(const GamepadStyleToken& token) {
    return ObjectWriter()
        .set(QLatin1StringView("id"), token.id)
        .set(QLatin1StringView("name"), token.name)
        .set(QLatin1StringView("appliesTo"), token.appliesTo)
        .set(QLatin1StringView("visualStyle"), token.visualStyle)
        .take();
}

}  // namespace tavelo::json
