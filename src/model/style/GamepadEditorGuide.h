/*
 * Defines a guide line, the text names of its two directions and the declarations that let it be
 * read from and written to JSON.
 */
#pragma once

#include <QUuid>
#include <array>

#include "protocol/coding/EnumCoding.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

enum class GamepadEditorGuideOrientation : quint8 { horizontal, vertical };

template <>
struct EnumTraits<GamepadEditorGuideOrientation> {
    // Rows follow the order of the enumerators, and the assertion below stops the build otherwise.
    // A new direction needs its row at the matching place and a larger array size.
    static constexpr std::array<EnumCase<GamepadEditorGuideOrientation>, 2> cases{{
        {GamepadEditorGuideOrientation::horizontal, "horizontal"},
        {GamepadEditorGuideOrientation::vertical, "vertical"},
    }};
};
static_assert(enumTableIsInOrder<GamepadEditorGuideOrientation>());

// A guide line on the editor canvas.
struct GamepadEditorGuide {
    QUuid id;
    GamepadEditorGuideOrientation orientation = GamepadEditorGuideOrientation::horizontal;
    double position = 0;  // canvas points; finite after normalisation, otherwise unbounded

    // Two guides at the same position still differ when their ids do.
    friend bool operator==(const GamepadEditorGuide&, const GamepadEditorGuide&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadEditorGuide> {
    static GamepadEditorGuide decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadEditorGuide& guide);
};
