/*
 * Edits work on a normalised copy and leave the argument alone. Normalising again at the end
 * restores what a change may have upset, such as the order of the stops or the range of the angle.
 * The three functions giving a stop's text look at the gradient as passed, so it must already be
 * normalised for their indexes to match those of the edits. Refused text ends in nullopt, which
 * GamepadFillWrites::editGradient takes as nothing to write.
 */
#include "editor/GamepadGradientEdits.h"

#include "editor/GamepadColorText.h"

namespace tavelo::GamepadGradientEdits {

namespace {

// With three stops, 0 to 2 pass while -1 and 3 fail; the sign is tested first so that the cast
// sees no negative number.
bool contains(const GamepadGradientFill& gradient, int index) {
    return index >= 0 && size_t(index) < gradient.stops.size();
}

}  // namespace

GamepadGradientFill withType(const GamepadGradientFill& gradient, GamepadGradientType type) {
    GamepadGradientFill result = gradient.normalized();
    result.type = type;
    return result.normalized();
}

GamepadGradientFill reversed(const GamepadGradientFill& gradient) {
    GamepadGradientFill result = gradient.normalized();
    for (GamepadGradientStop& stop : result.stops)
        stop.offset = 1 - stop.offset;
    // Offsets 0, 0.3 and 1 have become 1, 0.7 and 0 in place; normalising lists them as 0, 0.7 and
    // 1, each with its own colour.
    return result.normalized();
}

GamepadGradientFill rotated(const GamepadGradientFill& gradient) {
    GamepadGradientFill result = gradient.normalized();
    result.angleDegrees += 45;
    return result.normalized();
}

GamepadGradientFill withAngle(const GamepadGradientFill& gradient, double degrees) {
    GamepadGradientFill result = gradient.normalized();
    result.angleDegrees = degrees;
    return result.normalized();
}

GamepadGradientFill withAddedStop(const GamepadGradientFill& gradient) {
    GamepadGradientFill result = gradient.normalized();
    // The list must not be empty here. These are the outermost stops, not the neighbours of 0.5,
    // so stops in between have no influence on the new colour.
    const GamepadRGBAColor first = result.stops.front().color.normalized();
    const GamepadRGBAColor last = result.stops.back().color.normalized();
    // Halfway from 0.2 to 0.8 is 0.5; alpha is mixed in the same way as the colour components.
    auto mix = [](double a, double b) { return a + (b - a) * 0.5; };
    const GamepadRGBAColor color = GamepadRGBAColor{mix(first.red, last.red), mix(first.green, last.green),
                                                    mix(first.blue, last.blue), mix(first.alpha, last.alpha)}
                                       .normalized();
    // Appended last and moved into place by normalising: with offsets 0, 0.5 and 1 the new stop
    // ends up at index 2.
    result.stops.push_back({0.5, color});
    return result.normalized();
}

bool canRemoveStop(const GamepadGradientFill& gradient) {
    // Same count and limit as in withoutStop, so the two agree on whether a removal is possible.
    return gradient.normalized().stops.size() >= 3;
}

GamepadGradientFill withoutStop(const GamepadGradientFill& gradient, int index) {
    GamepadGradientFill result = gradient.normalized();
    // A refused removal still gives a usable gradient, the normalised one, rather than nullopt.
    if (result.stops.size() < 3 || !contains(result, index))
        return result;
    result.stops.erase(result.stops.begin() + index);
    return result.normalized();
}

QString offsetText(const GamepadGradientFill& gradient, int index) {
    if (!contains(gradient, index))
        return QStringLiteral("0");
    return GamepadColorText::wholePercentText(gradient.stops[size_t(index)].offset);
}

QString hexText(const GamepadGradientFill& gradient, int index) {
    if (!contains(gradient, index))
        return QStringLiteral("000000");
    return GamepadColorText::hexText(gradient.stops[size_t(index)].color);
}

QString opacityText(const GamepadGradientFill& gradient, int index) {
    if (!contains(gradient, index))
        return QStringLiteral("100");
    return GamepadColorText::opacityText(gradient.stops[size_t(index)].color);
}

std::optional<GamepadGradientFill> withOffsetText(const GamepadGradientFill& gradient, int index,
                                                  QStringView text) {
    const std::optional<double> offset = GamepadColorText::parseUnitPercentText(text);
    GamepadGradientFill result = gradient.normalized();
    if (!offset || !contains(result, index))
        return std::nullopt;
    // The stop may pass its neighbours: with offsets 0, 0.5 and 1, moving index 0 to 0.7 leaves it
    // at index 1, so an index held by the caller can then mean another stop.
    result.stops[size_t(index)].offset = *offset;
    return result.normalized();
}

namespace {

std::optional<GamepadGradientFill> withStopColorText(const GamepadGradientFill& gradient, int index,
                                                     GamepadColorText::Field field, QStringView text) {
    GamepadGradientFill result = gradient.normalized();
    if (!contains(result, index))
        return std::nullopt;
    // A reference into the copy, so assigning to it changes the gradient that is returned. The
    // stop's present colour serves as the base for the typed part.
    GamepadGradientStop& stop = result.stops[size_t(index)];
    const std::optional<GamepadRGBAColor> color = GamepadColorText::colorWithText(field, text, stop.color);
    if (!color)
        return std::nullopt;
    stop.color = color->normalized();
    return result.normalized();
}

}  // namespace

std::optional<GamepadGradientFill> withHexText(const GamepadGradientFill& gradient, int index,
                                               QStringView text) {
    return withStopColorText(gradient, index, GamepadColorText::Field::hex, text);
}

std::optional<GamepadGradientFill> withOpacityText(const GamepadGradientFill& gradient, int index,
                                                   QStringView text) {
    return withStopColorText(gradient, index, GamepadColorText::Field::opacity, text);
}

}  // namespace tavelo::GamepadGradientEdits
