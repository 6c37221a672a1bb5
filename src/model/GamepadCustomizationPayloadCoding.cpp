/*
 * Wraps a keypad document as a message payload: a shared constant document plus a table of
 * functions to encode and compare it. The two tables differ only in encoding; both compare with
 * ==, so updatedAt counts.
 */
#include "model/GamepadCustomizationPayloadCoding.h"

#include "model/GamepadCustomizationNormalizedCoding.h"

namespace tavelo {

namespace {

const GamepadCustomizationPayload::Operations kOperations{
    [](const GamepadCustomization& document) {
        return json::JsonCodec<GamepadCustomization>::encode(document);
    },
    [](const GamepadCustomization& a, const GamepadCustomization& b) { return a == b; },
};

// Skips normalisation when writing, so it may only be paired with documents that normalized()
// returned.
const GamepadCustomizationPayload::Operations kNormalizedOperations{
    &json::encodeNormalizedGamepadCustomization,
    [](const GamepadCustomization& a, const GamepadCustomization& b) { return a == b; },
};

GamepadCustomizationPayload decodePayload(const QJsonValue& value, const json::JsonPath& path) {
    // Decoding does not normalise, so the payload needs the table whose encoder does.
    return makeGamepadCustomizationPayload(json::JsonCodec<GamepadCustomization>::decode(value, path));
}

}  // namespace

GamepadCustomizationPayload makeGamepadCustomizationPayload(GamepadCustomization document) {
    return GamepadCustomizationPayload(std::make_shared<const GamepadCustomization>(std::move(document)),
                                       kOperations);
}

GamepadCustomizationPayload makeNormalizedGamepadCustomizationPayload(
    std::shared_ptr<const GamepadCustomization> normalizedDocument) {
    // Takes over the caller's pointer; the document itself is not copied.
    return GamepadCustomizationPayload(std::move(normalizedDocument), kNormalizedOperations);
}

const GamepadCustomizationCoding& gamepadCustomizationCoding() {
    static const GamepadCustomizationCoding coding{&decodePayload};
    return coding;
}

}  // namespace tavelo
