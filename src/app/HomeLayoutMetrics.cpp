/*
 * Turns a viewport size and an aspect ratio into the dashboard's sizes, each step feeding the
 * next: padding, content, card interior, columns, then thumbnail height.
 */
#include "app/HomeLayoutMetrics.h"

#include <algorithm>
#include <cmath>

namespace tavelo {

double HomeLayoutMetrics::pagePadding(double w) {
    if (std::isnan(w))
        return 32;
    if (w < 760)
        return 16;
    if (w < 1100)
        return 24;
    return 32;
}

HomeLayoutMetrics HomeLayoutMetrics::compute(double w, double h, double aspectRatio) {
    HomeLayoutMetrics m;
    m.padding = pagePadding(w);
    m.contentWidth = std::max(w - 2 * m.padding, 0.0);
    m.contentHeight = std::max(h - 2 * m.padding, 0.0);
    m.innerWidth = std::max(m.contentWidth - 2 * cardPadding, 0.0);
    m.wide = m.innerWidth >= wideInnerWidth;
    // The share only counts between the limits: a 1200 wide viewport has an inner width of 1088,
    // so 326.4 is raised to 340 and the setup column gets 724.
    m.sideWidth = std::clamp(0.3 * m.innerWidth, 340.0, 420.0);
    m.mainWidth = m.wide ? std::max(m.innerWidth - m.sideWidth - columnSpacing, 0.0) : m.innerWidth;

    const double maximum = m.wide ? 460 : 360;
    const double factor = m.wide ? 0.58 : 0.45;
    const double preferredMinimum = m.wide ? 280 : 220;
    double f = m.contentHeight > 0 ? factor * m.contentHeight : maximum;
    f = std::max(std::min(f, maximum), 240.0);
    // A ratio that is not a usable number falls back to the portrait floor rather than dividing by it.
    const double ratio = std::isfinite(aspectRatio) && aspectRatio > 0 ? aspectRatio : 1.35;
    const double natural = m.mainWidth / ratio;
    // The preferred minimum yields to the height limit: with f at 240 and a minimum of 280, the
    // thumbnail is 240.
    const double lowerBound = std::min(f, preferredMinimum);
    m.thumbnailHeight = std::min(f, std::max(natural, lowerBound));
    return m;
}

}  // namespace tavelo
