#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "protocol/coding/EnumCoding.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

enum class GamepadImageContentMode : quint8 { fill, fit, tile };

template <>
struct EnumTraits<GamepadImageContentMode> {
    static constexpr std::array<EnumCase<GamepadImageContentMode>, 3> cases{{
        {GamepadImageContentMode::fill, "fill"},
        {GamepadImageContentMode::fit, "fit"},
        {GamepadImageContentMode::tile, "tile"},
    }};
};
static_assert(enumTableIsInOrder<GamepadImageContentMode>());

struct GamepadImageFill {
    // Larger images are dropped by normalisation: a document travels to the phone whole, and the fill
    // editor refuses bigger files before they get here.
    static constexpr qsizetype maximumDataSize = 2'500'000;  // bytes

    std::optional<QByteArray> data;   // the encoded image
    std::optional<QString> fileName;  // shown as the fill's name
    GamepadImageContentMode contentMode = GamepadImageContentMode::fill;
    double opacity = 1;  // 0 to 1 after normalisation
    // Adjustments, each -1 to 1 after normalisation, 0 neutral.
    double exposure = 0;
    double contrast = 0;
    double saturation = 0;
    double temperature = 0;
    double tint = 0;
    double highlights = 0;
    double shadows = 0;

    // Oversized data dropped, opacity clamped (non-finite: 0), adjustments clamped (non-finite: -1).
    GamepadImageFill normalized() const;

    friend bool operator==(const GamepadImageFill&, const GamepadImageFill&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadImageFill> {
    static tavelo::GamepadImageFill decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadImageFill& image);
};
