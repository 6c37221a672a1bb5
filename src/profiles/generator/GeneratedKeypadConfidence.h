#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// How sure the author of a generated keypad is that it fits the game.
enum class GeneratedKeypadConfidence : quint8 { high, medium, low };

template <>
struct EnumTraits<GeneratedKeypadConfidence> {
    static constexpr std::array<EnumCase<GeneratedKeypadConfidence>, 3> cases{{
        {GeneratedKeypadConfidence::high, "high"},
        {GeneratedKeypadConfidence::medium, "medium"},
        {GeneratedKeypadConfidence::low, "low"},
    }};
};
static_assert(enumTableIsInOrder<GeneratedKeypadConfidence>());

}  // namespace tavelo
