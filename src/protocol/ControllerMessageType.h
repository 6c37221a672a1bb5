/*
 * Defines the message kinds and the table that ties each to its wire string. The generic enum
 * coding works from that table, so an enumerator and its row must be added together and at the
 * same position.
 */
#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// What a message of the phone link is. Raw values are snake_case on the wire.
enum class ControllerMessageType : quint8 {
    hello,
    pairingRequest,
    pairingChallenge,
    pairingAccepted,
    // This type, releaseAll, heartbeat, ping and pong are the ones ControllerWireCodec can send as
    // a compact frame; the others travel as JSON.
    button,
    elementInput,
    pointer,
    gamepadAnalog,
    releaseAll,
    heartbeat,
    ping,
    pong,
    gamepadCustomization,
    gamepadProfiles,
    gamepadProfileSelection,
    gamepadDefaultProfile,
    launchProfileTarget,
    error,
};

template <>
struct EnumTraits<ControllerMessageType> {
    using T = ControllerMessageType;
    // The array size is written out and must grow with the enum; an extra row without it does not
    // compile.
    static constexpr std::array<EnumCase<T>, 18> cases{{
        {T::hello, "hello"},
        {T::pairingRequest, "pairing_request"},
        {T::pairingChallenge, "pairing_challenge"},
        {T::pairingAccepted, "pairing_accepted"},
        {T::button, "button"},
        {T::elementInput, "element_input"},
        {T::pointer, "pointer"},
        {T::gamepadAnalog, "gamepad_analog"},
        {T::releaseAll, "release_all"},
        {T::heartbeat, "heartbeat"},
        {T::ping, "ping"},
        {T::pong, "pong"},
        {T::gamepadCustomization, "gamepad_customization"},
        {T::gamepadProfiles, "gamepad_profiles"},
        {T::gamepadProfileSelection, "gamepad_profile_selection"},
        {T::gamepadDefaultProfile, "gamepad_default_profile"},
        {T::launchProfileTarget, "launch_profile_target"},
        {T::error, "error"},
    }};
};
// Stops the build when the table's order departs from the enum's.
static_assert(enumTableIsInOrder<ControllerMessageType>());

}  // namespace tavelo
