#pragma once

#include <cmath>
#include <utility>

namespace tavelo {

// Splits fractional pointer motion into whole pixels and carries what is left to the next move, so that
// many small moves add up to the distance the phone meant.
class PointerMotionRemainder {
public:
    // Whole pixels to move now for a delta of (dx, dy); non-finite components count as 0.
    std::pair<int, int> take(double dx, double dy) { return {takeAxis(m_x, dx), takeAxis(m_y, dy)}; }

private:
    static int takeAxis(double& carried, double delta) {
        if (std::isfinite(delta))
            carried += delta;
        const double whole = std::trunc(carried);
        carried -= whole;
        return int(whole);
    }
    double m_x = 0;
    double m_y = 0;
};

}  // namespace tavelo
