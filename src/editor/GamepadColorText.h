#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "model/GamepadRGBAColor.h"

// The text forms of a colour in the fill and colour editors, and the parsers of what is typed into them.
namespace tavelo::GamepadColorText {

// Six upper-case hexadecimal digits of the normalised red, green and blue, without "#": (1, 0.5, 0) gives
// "FF8000".
QString hexText(const GamepadRGBAColor& color);
// The normalised alpha as a whole percentage, rounded half away from zero: 0.995 gives "100".
QString opacityText(const GamepadRGBAColor& color);
// A number × 100 rounded half away from zero, as integer text ("0" for a number that is not finite).
QString wholePercentText(double value);

// A typed colour: blanks and punctuation (a leading "#") trimmed from both ends, then exactly six or
// eight hexadecimal digits; six take `alpha`, eight carry alpha last. Anything else (a letter that is
// not a hexadecimal digit included) is no colour. Not normalised.
std::optional<GamepadRGBAColor> parseHexText(QStringView text, double alpha);
// A typed percentage as a unit value: a number as every number field reads one (parseNumberText), / 100
// and limited to 0...1.
std::optional<double> parseUnitPercentText(QStringView text);

// The two typed fields of a colour.
enum class Field { hex, opacity };
// What typing into a colour's hexadecimal or opacity field makes of the colour shown now: six digits keep
// its alpha, an opacity keeps its red, green and blue. No colour for text that is no value; not normalised.
std::optional<GamepadRGBAColor> colorWithText(Field field, QStringView text, const GamepadRGBAColor& current);

}  // namespace tavelo::GamepadColorText
