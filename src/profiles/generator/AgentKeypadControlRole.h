#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// What a described control does in play, as an agent states it; drives placement and colour.
enum class AgentKeypadControlRole : quint8 { movement, primary, secondary, utility, system };

template <>
struct EnumTraits<AgentKeypadControlRole> {
    static constexpr std::array<EnumCase<AgentKeypadControlRole>, 5> cases{{
        {AgentKeypadControlRole::movement, "movement"},
        {AgentKeypadControlRole::primary, "primary"},
        {AgentKeypadControlRole::secondary, "secondary"},
        {AgentKeypadControlRole::utility, "utility"},
        {AgentKeypadControlRole::system, "system"},
    }};
};
static_assert(enumTableIsInOrder<AgentKeypadControlRole>());

// The generator's own twin of the role, with the same cases in the same order.
enum class KeypadRole : quint8 { movement, primary, secondary, utility, system };

constexpr KeypadRole keypadRole(AgentKeypadControlRole role) {
    return static_cast<KeypadRole>(static_cast<quint8>(role));
}

}  // namespace tavelo
