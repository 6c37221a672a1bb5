/*
 * Turns the stored frame text of a canvas into the id of a real frame, and maps the canvas to and
 * from JSON. The JSON code keeps the text as it was stored, so cleaning happens only through
 * normalized().
 */
#include "model/style/GamepadDeviceCanvas.h"

#include "protocol/coding/TextRules.h"

namespace tavelo {

QString GamepadDeviceCanvas::canonicalFrameID() const {
    // Nearly every stored document holds a catalogue id already; every setup read at a start comes here.
    if (GamepadEditorDeviceFrame::isCatalogueFrameID(frameID))
        return frameID;
    const QString trimmed = text::trimmedBlanksAndLineBreaks(frameID);
    if (trimmed.isEmpty())
        return defaultFrameID();
    // Custom sizes get a canonical id too: "1000x500" becomes "custom-500x1000-landscape", which
    // resolves to itself again.
    const auto frame = GamepadEditorDeviceFrame::resolve(trimmed);
    return frame ? frame->id() : defaultFrameID();
}

GamepadDeviceCanvas GamepadDeviceCanvas::normalized() const {
    return GamepadDeviceCanvas{canonicalFrameID()};
}

}  // namespace tavelo

namespace tavelo::json {

GamepadDeviceCanvas JsonCodec<GamepadDeviceCanvas>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    return GamepadDeviceCanvas{reader.required<QString>(QLatin1StringView("frameID"))};
}

QJsonValue JsonCodec<GamepadDeviceCanvas>::encode(const GamepadDeviceCanvas& canvas) {
    return ObjectWriter().set(QLatin1StringView("frameID"), canvas.frameID).take();
}

}  // namespace tavelo::json
