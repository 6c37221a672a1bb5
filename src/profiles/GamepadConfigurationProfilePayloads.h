#pragma once

#include <vector>

#include "profiles/GamepadConfigurationProfile.h"
#include "protocol/ControllerMessagePayloads.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// Turns the setup objects a phone message carries into setups and back. The message layer keeps setups
// as JSON objects until it can hold them typed; this is the one place that reads and writes them.
struct GamepadConfigurationProfilePayloads {
    // Whole or rejected, as the message is: one setup that cannot be read fails the list.
    static Result<std::vector<GamepadConfigurationProfile>> decode(
        const std::vector<GamepadProfilePayload>& payloads);
    // Each setup's object, written normalised; fails on a number that is not finite.
    static Result<std::vector<GamepadProfilePayload>> encode(
        const std::vector<GamepadConfigurationProfile>& profiles);
    // What a message decoder needs to read a phone's messages whole: the keypad model's document coding,
    // and this decoder for each setup, so a setup it rejects fails the message that carries it.
    static const GamepadCustomizationCoding& messageCoding();
};

}  // namespace tavelo
