#pragma once

#include <QString>
#include <optional>

#include "protocol/GameButton.h"
#include "protocol/TaveloMacCLICommand.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The JSON object a command notification carries. Whether a command has the fields it needs ("testDown"
// without a button) is for the one performing it to judge; decoding only checks the kinds.
struct TaveloMacCLICommandPayload {
    TaveloMacCLICommand command = TaveloMacCLICommand::publishStatus;
    std::optional<GameButton> button;
    std::optional<QString> reason;

    friend bool operator==(const TaveloMacCLICommandPayload&, const TaveloMacCLICommandPayload&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::TaveloMacCLICommandPayload> {
    static TaveloMacCLICommandPayload decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const TaveloMacCLICommandPayload& payload);
};
