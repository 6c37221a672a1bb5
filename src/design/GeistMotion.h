#pragma once

// The one short ease-in-out every animated control of the design system moves with: selections sliding
// to a new segment, sections opening and closing.
namespace tavelo::GeistMotion {

// Seconds.
inline constexpr double easeInOutSeconds = 0.16;

// The standard ease-in-out curve (the cubic Bézier with control points (0.42, 0) and (0.58, 1)): how far
// a change has come at `fraction` of its duration. 0 up to the start, 1 from the end on.
double easeInOutProgress(double fraction);

}  // namespace tavelo::GeistMotion
