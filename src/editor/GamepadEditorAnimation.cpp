/*
 * Turns elapsed time into progress along a curve that the two factories pick from the Reduce
 * Motion choice. progressAt settles both ends itself and hands only the times in between to the
 * spring or the ease-in-out formula.
 */
#include "editor/GamepadEditorAnimation.h"

#include <cmath>
#include <numbers>

#include "design/GeistMotion.h"

namespace tavelo {

namespace {

constexpr double kResponseSeconds = 0.42;  // the period of the undamped spring
constexpr double kDampingFraction = 0.86;

}  // namespace

GamepadEditorAnimation GamepadEditorAnimation::frameChange(bool reduceMotion) {
    return GamepadEditorAnimation(reduceMotion ? Curve::easeInOut : Curve::spring);
}

GamepadEditorAnimation GamepadEditorAnimation::sectionToggle(bool reduceMotion) {
    return GamepadEditorAnimation(reduceMotion ? Curve::none : Curve::easeInOut);
}

double GamepadEditorAnimation::durationSeconds() const {
    switch (m_curve) {
        case Curve::none:
            return 0;
        case Curve::spring:
            return springSettleSeconds;
        case Curve::easeInOut:
            return easeInOutSeconds;
    }
    return 0;
}

double GamepadEditorAnimation::progressAt(double seconds) const {
    // Tested before the start, so a curve of none, whose duration is 0, gives 1 at 0 seconds too.
    // It also ends the spring at exactly 1.
    if (seconds >= durationSeconds())
        return 1;
    if (!(seconds > 0))
        return 0;
    if (m_curve == Curve::spring)
        return springProgress(seconds);
    return easeInOutProgress(seconds / easeInOutSeconds);
}

double GamepadEditorAnimation::springProgress(double seconds) {
    // The negated comparison makes NaN give 0 as well.
    if (!(seconds > 0))
        return 0;
    const double natural = 2 * std::numbers::pi / kResponseSeconds;
    const double decay = kDampingFraction * natural;
    // Needs a damping fraction below 1: at 1 this is 0, and the formula below divides by it.
    const double damped = natural * std::sqrt(1 - kDampingFraction * kDampingFraction);
    // At 0 seconds the bracket is 1, so progress starts from 0; the sine term makes the starting
    // speed 0 too.
    return 1 - std::exp(-decay * seconds) *
                   (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

double GamepadEditorAnimation::easeInOutProgress(double fraction) {
    return GeistMotion::easeInOutProgress(fraction);
}

}  // namespace tavelo
