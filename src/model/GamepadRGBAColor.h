#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// How every colour component is clamped: anything not above 0 (negative, zero, not a number) gives 0,
// above 1 gives 1.
double clampedUnit(double value);

// The one colour value of the keypad model. Components are stored as given (construction and decoding never
// clamp); every reader normalises before drawing, comparing, storing or sending.
struct GamepadRGBAColor {
    double red = 0;    // 0 to 1 after normalisation
    double green = 0;  // 0 to 1 after normalisation
    double blue = 0;   // 0 to 1 after normalisation
    double alpha = 1;  // opacity, 0 (transparent) to 1 (opaque) after normalisation

    // (0.07, 0.07, 0.07, 1): stands in where a fill has no colour of its own.
    static GamepadRGBAColor fallbackGrey() { return {0.07, 0.07, 0.07, 1}; }

    // Reads "#RRGGBB" or "RRGGBBAA" (number sign optional, any case, anything but letters, marks and digits
    // ignored at both ends). Six digits take `alpha`; none when the text is not a colour text.
    static std::optional<GamepadRGBAColor> fromHex(QStringView text, double alpha);
    // "#RRGGBB" of three components, each clamped to 0 to 1 and rounded half away from zero.
    static QString hexString(double red, double green, double blue);
    // The text of the normalised colour, so a remapped legacy colour shows its new text.
    QString hexString() const;

    // Components clamped to 0 to 1 (not-a-number gives 0), then the warm legacy palette mapped to greys
    // with the clamped alpha kept. Normalising twice changes nothing.
    GamepadRGBAColor normalized() const;

    // Old warm palette text -> neutral grey text, built once and shared.
    static const QHash<QString, QString>& legacyPaletteRemap();

    // The components of a platform colour as they are; the fallback when the colour cannot be converted.
    static GamepadRGBAColor fromColor(const QColor& color, GamepadRGBAColor fallback);

    friend bool operator==(const GamepadRGBAColor&, const GamepadRGBAColor&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadRGBAColor> {
    // Neither clamps nor normalises; the containers normalise first.
    static tavelo::GamepadRGBAColor decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::GamepadRGBAColor& color);
};
