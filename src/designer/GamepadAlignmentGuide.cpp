/*
 * Ranks snap candidates by distance and gives anchors their names for line ids.
 */
#include "designer/GamepadAlignmentGuide.h"

#include <cmath>

namespace tavelo {

namespace {
constexpr double kMixedAnchorPenalty = 0.15;
}  // namespace

double GamepadAlignmentSnapCandidate::score() const {
    // An edge meeting a centre at distance 2 scores 2.15, so it loses to two edges meeting at
    // distance 2.1.
    return std::abs(delta) + (isExact() ? 0 : kMixedAnchorPenalty);
}

QString alignmentAnchorName(GamepadAlignmentAnchor anchor) {
    switch (anchor) {
        case GamepadAlignmentAnchor::minimum:
            return QStringLiteral("minimum");
        case GamepadAlignmentAnchor::center:
            return QStringLiteral("center");
        case GamepadAlignmentAnchor::maximum:
            break;
    }
    return QStringLiteral("maximum");
}

}  // namespace tavelo
