#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "model/GamepadFillStyle.h"

// The fills the painting benchmarks style their controls with: a linear gradient, a dotted tile pattern
// and a plain colour, the costliest fills first.
namespace tavelo::bench {

inline const GamepadFillStyle& styledFill(std::size_t i, std::size_t kinds = 3) {
    static const GamepadRGBAColor violet{0.45, 0.3, 0.85, 1};
    static const GamepadRGBAColor cyan{0.1, 0.8, 0.9, 1};
    static const std::array<GamepadFillStyle, 3> fills{
        GamepadFillStyle(GamepadGradientFill{GamepadGradientType::linear, 30, {{0, violet}, {1, cyan}}}),
        GamepadFillStyle(GamepadTileFill{GamepadTilePattern::dots,
                                         {0.1, 0.1, 0.15, 1},
                                         {0.9, 0.9, 0.85, 1},
                                         1,
                                         0.2,
                                         0.2,
                                         GamepadTileAlignment::center,
                                         0.8}),
        GamepadFillStyle::solid({0.95, 0.5, 0.2, 1}),
    };
    return fills[i % std::min(kinds, fills.size())];
}

}  // namespace tavelo::bench
