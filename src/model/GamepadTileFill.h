#pragma once

#include "model/GamepadRGBAColor.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

enum class GamepadTilePattern : quint8 { dots, grid, checker, diagonal };

template <>
struct EnumTraits<GamepadTilePattern> {
    static constexpr std::array<EnumCase<GamepadTilePattern>, 4> cases{{
        {GamepadTilePattern::dots, "dots"},
        {GamepadTilePattern::grid, "grid"},
        {GamepadTilePattern::checker, "checker"},
        {GamepadTilePattern::diagonal, "diagonal"},
    }};
};
static_assert(enumTableIsInOrder<GamepadTilePattern>());

// Where the first dot or line of the dots and grid patterns is placed.
enum class GamepadTileAlignment : quint8 {
    topLeading,
    top,
    topTrailing,
    leading,
    center,
    trailing,
    bottomLeading,
    bottom,
    bottomTrailing,
};

template <>
struct EnumTraits<GamepadTileAlignment> {
    static constexpr std::array<EnumCase<GamepadTileAlignment>, 9> cases{{
        {GamepadTileAlignment::topLeading, "topLeading"},
        {GamepadTileAlignment::top, "top"},
        {GamepadTileAlignment::topTrailing, "topTrailing"},
        {GamepadTileAlignment::leading, "leading"},
        {GamepadTileAlignment::center, "center"},
        {GamepadTileAlignment::trailing, "trailing"},
        {GamepadTileAlignment::bottomLeading, "bottomLeading"},
        {GamepadTileAlignment::bottom, "bottom"},
        {GamepadTileAlignment::bottomTrailing, "bottomTrailing"},
    }};
};
static_assert(enumTableIsInOrder<GamepadTileAlignment>());

struct GamepadTileFill {
    GamepadTilePattern pattern = GamepadTilePattern::dots;
    GamepadRGBAColor foregroundColor;  // the dots, lines or squares
    GamepadRGBAColor backgroundColor;  // under the pattern
    double scale = 1;                  // 0.25 to 4 after normalisation
    double spacingX = 0;               // extra gap between cells, 0 to 2 (unused by checker)
    double spacingY = 0;               // 0 to 2
    GamepadTileAlignment alignment = GamepadTileAlignment::topLeading;
    double opacity = 1;  // 0 to 1

    // Colours normalised and numbers clamped; every non-finite number becomes its range's lower bound.
    GamepadTileFill normalized() const;
    // The background moved 28% toward the foreground, with the fill's opacity as alpha.
    GamepadRGBAColor representativeColor() const;
    // Dots on the normalised base colour: black dots on a light base (luma above 0.56), white otherwise.
    static GamepadTileFill fromBaseColor(const GamepadRGBAColor& base);

    friend bool operator==(const GamepadTileFill&, const GamepadTileFill&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadTileFill> {
    static tavelo::GamepadTileFill decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadTileFill& tile);
};
