#pragma once

namespace tavelo {

// The home dashboard's adaptive sizes, in points, for a viewport and the home layout's aspect ratio
// (width over height, at least 1.35).
struct HomeLayoutMetrics {
    double padding = 32;      // around the card: 16 below 760 wide, 24 below 1100, else 32
    double contentWidth = 0;  // viewport minus the padding, at least 0
    double contentHeight = 0;
    double innerWidth = 0;       // inside the card's 24-point padding
    bool wide = false;           // the two columns side by side (inner width at least 820)
    double sideWidth = 0;        // the status column in the wide layout: 0.3 of the inner width, 340 ... 420
    double mainWidth = 0;        // the setup column
    double thumbnailHeight = 0;  // the keypad thumbnail's height in the setup column

    static constexpr double wideInnerWidth = 820;
    static constexpr double cardPadding = 24;
    static constexpr double columnSpacing = 24;
    static constexpr double narrowStatusMaximumWidth = 560;

    static HomeLayoutMetrics compute(double viewportWidth, double viewportHeight, double aspectRatio);
    static double pagePadding(double viewportWidth);
};

}  // namespace tavelo
