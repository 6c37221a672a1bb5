/*
 * Clamps grid settings into range, compares them with the defaults and maps them to and from a
 * JSON object. Decoding does not call normalized(), so a caller that needs values in range has to
 * call it after reading.
 */
#include "model/style/GamepadEditorGridSettings.h"

#include "model/ClampRules.h"

namespace tavelo {

GamepadEditorGridSettings GamepadEditorGridSettings::normalized() const {
    GamepadEditorGridSettings result = *this;
    // For example, a gridSize of 2 becomes 4 and 500 becomes 128, while 20 stays as it is.
    result.gridSize = clampedOr(gridSize, 4, 128, 4);
    result.snapTolerance = clampedOr(snapTolerance, 0, 32, 0);
    return result;
}

bool GamepadEditorGridSettings::isDefault() const {
    // The comparison is exact: a gridSize of 16.0001 survives clamping and is not default. Both
    // default lengths lie inside their ranges, so clamping never turns a different length into a
    // default one.
    return normalized() == defaultSettings();
}

}  // namespace tavelo

namespace tavelo::json {

GamepadEditorGridSettings JsonCodec<GamepadEditorGridSettings>::decode(const QJsonValue& value,
                                                                       const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadEditorGridSettings grid;
    grid.showsGrid = reader.required<bool>(QLatin1StringView("showsGrid"));
    grid.snapToGrid = reader.required<bool>(QLatin1StringView("snapToGrid"));
    grid.snapToObjects = reader.required<bool>(QLatin1StringView("snapToObjects"));
    grid.gridSize = reader.required<double>(QLatin1StringView("gridSize"));
    grid.snapTolerance = reader.required<double>(QLatin1StringView("snapTolerance"));
    return grid;
}

QJsonValue JsonCodec<GamepadEditorGridSettings>::encode(const GamepadEditorGridSettings& grid) {
    return ObjectWriter()
        .set(QLatin1StringView("showsGrid"), grid.showsGrid)
        .set(QLatin1StringView("snapToGrid"), grid.snapToGrid)
        .set(QLatin1StringView("snapToObjects"), grid.snapToObjects)
        .set(QLatin1StringView("gridSize"), grid.gridSize)
        .set(QLatin1StringView("snapTolerance"), grid.snapTolerance)
        .take();
}

}  // namespace tavelo::json
