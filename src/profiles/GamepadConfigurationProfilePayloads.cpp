/*
 * Converts lists of setups between their typed form and the JSON objects that messages carry, and
 * supplies a coding that checks a setup's payload by decoding it. Both directions are all or
 * nothing: the first setup that fails ends the call with its error, and those converted before it
 * are dropped.
 */
#include "profiles/GamepadConfigurationProfilePayloads.h"

#include "model/GamepadCustomizationPayloadCoding.h"

namespace tavelo {

using json::JsonCodec;
using json::JsonPath;

Result<std::vector<GamepadConfigurationProfile>> GamepadConfigurationProfilePayloads::decode(
    const std::vector<GamepadProfilePayload>& payloads) {
    const JsonPath root;
    const JsonPath list = root.child(QLatin1StringView("gamepadProfiles"));
    std::vector<GamepadConfigurationProfile> profiles;
    profiles.reserve(payloads.size());
    try {
        // The index becomes part of the path, so an error in the third setup is reported at
        // element 2 of gamepadProfiles.
        for (std::size_t i = 0; i < payloads.size(); ++i)
            profiles.push_back(
                JsonCodec<GamepadConfigurationProfile>::decode(payloads[i], list.child(qsizetype(i))));
    } catch (const json::JsonDecodingError& error) {
        return fail(error.message());
    }
    return profiles;
}

Result<std::vector<GamepadProfilePayload>> GamepadConfigurationProfilePayloads::encode(
    const std::vector<GamepadConfigurationProfile>& profiles) {
    std::vector<GamepadProfilePayload> payloads;
    payloads.reserve(profiles.size());
    for (const auto& profile : profiles) {
        Result<QJsonValue> encoded = json::encodeJsonValue(profile);
        if (!encoded)
            return fail(encoded.error());
        payloads.push_back(encoded->toObject());
    }
    return payloads;
}

const GamepadCustomizationCoding& GamepadConfigurationProfilePayloads::messageCoding() {
    // Made on the first call and shared afterwards. The second function drops the decoded setup: a
    // payload is rejected by the exception the codec throws.
    static const GamepadCustomizationCoding coding{
        gamepadCustomizationCoding().decode, [](const QJsonValue& value, const JsonPath& path) {
            (void)JsonCodec<GamepadConfigurationProfile>::decode(value, path);
        }};
    return coding;
}

}  // namespace tavelo
