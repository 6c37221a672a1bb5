#pragma once

#include "design/GeistMotion.h"

// The editor's animations as pure rules of time, so a view can be driven by an animation whose time a test
// sets. Progress runs from 0 at the start to 1 at the end; the spring may pass 1 a little on the way.

namespace tavelo {

class GamepadEditorAnimation {
public:
    enum class Curve { none, spring, easeInOut };

    // The short ease-in-out (seconds).
    static constexpr double easeInOutSeconds = GeistMotion::easeInOutSeconds;
    // By then the editor's spring is within a thousandth of its end (seconds).
    static constexpr double springSettleSeconds = 0.6;

    // A new phone frame or orientation resizing the canvas: the editor's spring, or the short ease-in-out
    // with Reduce Motion on.
    static GamepadEditorAnimation frameChange(bool reduceMotion);
    // An inspector section opening or closing: the short ease-in-out, or none with Reduce Motion on.
    static GamepadEditorAnimation sectionToggle(bool reduceMotion);

    Curve curve() const { return m_curve; }
    bool isNone() const { return m_curve == Curve::none; }
    // 0 for none.
    double durationSeconds() const;
    // How far the change has come `seconds` after it began: 0 before, 1 from the end on (and always 1 for
    // none).
    double progressAt(double seconds) const;

    // The editor's spring (response 0.42 s, damping fraction 0.86): how far it has come from 0 toward 1
    // after `seconds`; 0 before it starts. It never settles exactly, so it has no end of its own.
    static double springProgress(double seconds);
    // The standard ease-in-out curve (slow start and end) at `fraction` of its duration, 0...1.
    static double easeInOutProgress(double fraction);

private:
    explicit GamepadEditorAnimation(Curve curve) : m_curve(curve) {}

    Curve m_curve;
};

}  // namespace tavelo
