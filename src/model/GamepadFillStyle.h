#pragma once

#include <variant>

#include "model/GamepadGradientFill.h"
#include "model/GamepadImageFill.h"
#include "model/GamepadRGBAColor.h"
#include "model/GamepadTileFill.h"

namespace tavelo {

// What the inside of a control face or the keypad background is painted with.
class GamepadFillStyle {
public:
    enum class Kind : quint8 { solid, gradient, tile, image };
    using Payload = std::variant<GamepadRGBAColor, GamepadGradientFill, GamepadTileFill, GamepadImageFill>;

    GamepadFillStyle(GamepadRGBAColor color) : m_payload(color) {}
    GamepadFillStyle(GamepadGradientFill gradient) : m_payload(std::move(gradient)) {}
    GamepadFillStyle(GamepadTileFill tile) : m_payload(std::move(tile)) {}
    GamepadFillStyle(GamepadImageFill image) : m_payload(std::move(image)) {}

    static GamepadFillStyle solid(GamepadRGBAColor color) { return GamepadFillStyle(color); }

    Kind kind() const { return Kind(m_payload.index()); }
    const Payload& payload() const { return m_payload; }
    // The payload of the given kind, or null when the fill is of another kind.
    const GamepadRGBAColor* solidColor() const { return std::get_if<GamepadRGBAColor>(&m_payload); }
    const GamepadGradientFill* gradient() const { return std::get_if<GamepadGradientFill>(&m_payload); }
    const GamepadTileFill* tile() const { return std::get_if<GamepadTileFill>(&m_payload); }
    const GamepadImageFill* image() const { return std::get_if<GamepadImageFill>(&m_payload); }

    // The payload normalised by its kind.
    GamepadFillStyle normalized() const;
    // The name in pickers and rows, taken from the fill as stored.
    QString displayName() const;
    // A copy with every opacity of the fill set to `opacity` (clamped to 0 to 1); the kind never changes.
    GamepadFillStyle withOpacity(double opacity) const;
    // The fill as drawn: normalised, and with red, green and blue darkened by 0.74 when pressed. Images are
    // never darkened.
    GamepadFillStyle pressedVariant(bool pressed) const;

    friend bool operator==(const GamepadFillStyle&, const GamepadFillStyle&) = default;

private:
    Payload m_payload;
};

template <>
struct EnumTraits<GamepadFillStyle::Kind> {
    static constexpr std::array<EnumCase<GamepadFillStyle::Kind>, 4> cases{{
        {GamepadFillStyle::Kind::solid, "solid"},
        {GamepadFillStyle::Kind::gradient, "gradient"},
        {GamepadFillStyle::Kind::tile, "tile"},
        {GamepadFillStyle::Kind::image, "image"},
    }};
};
static_assert(enumTableIsInOrder<GamepadFillStyle::Kind>());

}  // namespace tavelo

// {"kind": ..., "<payload key>": ...}: the one coder that normalises, the payload both after reading and
// before writing.
template <>
struct tavelo::json::JsonCodec<tavelo::GamepadFillStyle> {
    static tavelo::GamepadFillStyle decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadFillStyle& fill);
};
