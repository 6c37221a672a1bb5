/*
 * Reads and writes the JSON object of one command: the command itself is required, the button and
 * the reason may be missing.
 */
#include "protocol/TaveloMacCLICommandPayload.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {
// Shared by decode and encode, so the two directions cannot drift apart in a key's spelling.
constexpr QLatin1StringView kCommand("command"), kButton("button"), kReason("reason");
}  // namespace

TaveloMacCLICommandPayload JsonCodec<TaveloMacCLICommandPayload>::decode(const QJsonValue& value,
                                                                         const JsonPath& path) {
    const ObjectReader reader(value, path);
    TaveloMacCLICommandPayload payload;
    payload.command = reader.required<TaveloMacCLICommand>(kCommand);
    // A missing button stays nullopt and is not an error, whatever the command is.
    payload.button = reader.optional<GameButton>(kButton);
    payload.reason = reader.optional<QString>(kReason);
    return payload;
}

QJsonValue JsonCodec<TaveloMacCLICommandPayload>::encode(const TaveloMacCLICommandPayload& payload) {
    return ObjectWriter()
        .set(kCommand, payload.command)
        .setOptional(kButton, payload.button)
        .setOptional(kReason, payload.reason)
        .take();
}
