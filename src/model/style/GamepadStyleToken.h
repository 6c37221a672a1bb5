#pragma once

#include <QString>
#include <vector>

#include "model/GamepadCustomControlKind.h"
#include "model/style/GamepadControlVisualStyle.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// One named, reusable look of a keypad; controls refer to it by `id` through their style reference.
// Constructed as given; the style library cleans its tokens.
struct GamepadStyleToken {
    QString id;    // a slug after normalisation, unique within its library
    QString name;  // trimmed, 1 to 48 characters after normalisation
    std::vector<GamepadCustomControlKind>
        appliesTo;  // kinds the look is meant for; never empty after normalisation
    GamepadControlVisualStyle visualStyle;

    static constexpr int maximumNameLength = 48;  // user-perceived characters

    friend bool operator==(const GamepadStyleToken&, const GamepadStyleToken&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadStyleToken> {
    static GamepadStyleToken decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadStyleToken& token);
};
