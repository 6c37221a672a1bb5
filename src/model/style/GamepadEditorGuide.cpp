/*
 * Maps a guide line to and from a JSON object with the keys id, orientation and position, using
 * the same keys in both directions.
 */
#include "model/style/GamepadEditorGuide.h"

namespace tavelo::json {

GamepadEditorGuide JsonCodec<GamepadEditorGuide>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadEditorGuide guide;
    guide.id = reader.required<QUuid>(QLatin1StringView("id"));
    guide.orientation = reader.required<GamepadEditorGuideOrientation>(QLatin1StringView("orientation"));
    // The position is stored without a clamp, since a guide may lie outside the canvas, for
    // instance at -20.
    guide.position = reader.required<double>(QLatin1StringView("position"));
    return guide;
}

QJsonValue JsonCodec<GamepadEditorGuide>::encode(const GamepadEditorGuide& guide) {
    return ObjectWriter()
        .set(QLatin1StringView("id"), guide.id)
        .set(QLatin1StringView("orientation"), guide.orientation)
        .set(QLatin1StringView("position"), guide.position)
        .take();
}

}  // namespace tavelo::json
