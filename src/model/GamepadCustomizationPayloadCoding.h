#pragma once

#include "model/GamepadCustomization.h"
#include "protocol/GamepadCustomizationPayload.h"

namespace tavelo {

// The keypad document as a message payload, written with the document's own JSON coding.
GamepadCustomizationPayload makeGamepadCustomizationPayload(GamepadCustomization document);
// The same payload for a document that normalized() returned: it is written without normalising it again.
GamepadCustomizationPayload makeNormalizedGamepadCustomizationPayload(
    std::shared_ptr<const GamepadCustomization> normalizedDocument);

// The coding a message decoder needs to read the keypad document of "gamepad_customization" and pairing
// messages: ControllerWireCodec::decode(bytes, gamepadCustomizationCoding()).
const GamepadCustomizationCoding& gamepadCustomizationCoding();

}  // namespace tavelo
