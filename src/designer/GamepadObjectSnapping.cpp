/*
 * Finds, separately for x and y, the smallest shift that lines up an edge or centre of the moved
 * frame with an edge or centre of another control. Both shifts are chosen from the same fitted
 * base frame, applied together, and followed by another fit into the canvas. Because that fit can
 * pull the frame off a line, the guide is built last and rechecks each candidate against the final
 * frame. Scores decide which candidate wins and which line comes first in the guide.
 */
#include "designer/GamepadObjectSnapping.h"

#include <array>
#include <cmath>

#include "designer/DesignerGeometry.h"
#include "model/GamepadCanvasPlacementRules.h"

namespace tavelo {

namespace {

constexpr double kSnapDistance = 7;              // view points
constexpr double kMinimumSnapTolerance = 2;      // canvas points
constexpr double kUnscaledSnapTolerance = 7000;  // at the smallest display scale
// Scores closer than this count as equal, so rounding noise does not decide between candidates.
constexpr double kScoreTie = 0.001;
constexpr double kLineHoldDistance = 0.5;  // points between a snapped anchor and its line

constexpr std::array<GamepadAlignmentAnchor, 3> kAnchors{
    GamepadAlignmentAnchor::minimum, GamepadAlignmentAnchor::center, GamepadAlignmentAnchor::maximum};

// QRectF's right and bottom are the origin plus the extent, without the one-pixel offset of QRect,
// so the three anchors are evenly spaced.
double coordinate(const QRectF& frame, GamepadAlignmentSnapAxis axis, GamepadAlignmentAnchor anchor) {
    const bool x = axis == GamepadAlignmentSnapAxis::x;
    switch (anchor) {
        case GamepadAlignmentAnchor::minimum:
            return x ? frame.left() : frame.top();
        case GamepadAlignmentAnchor::center:
            return x ? frame.center().x() : frame.center().y();
        case GamepadAlignmentAnchor::maximum:
            break;
    }
    return x ? frame.right() : frame.bottom();
}

// A lower score wins. Scores of 3.0 and 3.0005 tie, and then only an exact candidate displaces one
// that is not exact; otherwise the earlier one stays, which makes the search order matter.
bool replacesBest(const GamepadAlignmentSnapCandidate& candidate,
                  const std::optional<GamepadAlignmentSnapCandidate>& best) {
    if (!best)
        return true;
    const double a = candidate.score();
    const double b = best->score();
    if (a < b - kScoreTie)
        return true;
    return std::abs(a - b) <= kScoreTie && candidate.isExact() && !best->isExact();
}

// Compares nine anchor pairs per target. The moving anchor is the outer loop, so on a full tie a
// match of the frame's minimum edge beats one of its centre, and earlier targets beat later ones.
std::optional<GamepadAlignmentSnapCandidate> bestCandidate(const QRectF& base,
                                                           const std::vector<QRectF>& targets,
                                                           GamepadAlignmentSnapAxis axis, double tolerance) {
    std::optional<GamepadAlignmentSnapCandidate> best;
    for (const GamepadAlignmentAnchor moving : kAnchors) {
        const double from = coordinate(base, axis, moving);
        for (const QRectF& given : targets) {
            const QRectF target = standardizedRect(given);
            for (const GamepadAlignmentAnchor anchor : kAnchors) {
                const double to = coordinate(target, axis, anchor);
                const double delta = to - from;
                // Written as a negation so that a NaN distance is skipped too.
                if (!(std::abs(delta) <= tolerance))
                    continue;
                const GamepadAlignmentSnapCandidate candidate{axis, moving, anchor, target, to, delta};
                if (replacesBest(candidate, best))
                    best = candidate;
            }
        }
    }
    return best;
}

}  // namespace

double objectSnapTolerance(double displayScale) {
    // The negated test also sends a NaN scale here instead of into the division.
    if (!(displayScale > kMinimumDisplayScale))
        return kUnscaledSnapTolerance;
    // Dividing keeps the pull constant on screen: scale 0.5 gives 14 canvas points and scale 2
    // gives 3.5, while scale 7 would give 1 and is raised to 2.
    return std::max(kSnapDistance / displayScale, kMinimumSnapTolerance);
}

GamepadAlignmentSnapResult snapFrameToObjects(const QRectF& proposed, const std::vector<QRectF>& targets,
                                              QSizeF canvas, double displayScale) {
    // Fitting first means the distances are measured from a place the frame can really take.
    const QRectF base = frameInsideCanvasCentringOversized(standardizedRect(proposed), canvas);
    if (targets.empty())
        return {base, std::nullopt};
    const double tolerance = objectSnapTolerance(displayScale);
    // The axes are searched independently, so x and y may snap to different controls.
    const auto x = bestCandidate(base, targets, GamepadAlignmentSnapAxis::x, tolerance);
    const auto y = bestCandidate(base, targets, GamepadAlignmentSnapAxis::y, tolerance);
    QRectF moved = base;
    if (x)
        moved.translate(x->delta, 0);
    if (y)
        moved.translate(0, y->delta);
    const QRectF frame = frameInsideCanvasCentringOversized(moved, canvas);
    return {frame, makeAlignmentGuide(frame, x, y)};
}

std::optional<GamepadAlignmentGuide> makeAlignmentGuide(
    const QRectF& frame, const std::optional<GamepadAlignmentSnapCandidate>& x,
    const std::optional<GamepadAlignmentSnapCandidate>& y) {
    std::vector<GamepadAlignmentSnapCandidate> ordered;
    if (x)
        ordered.push_back(*x);
    if (y) {
        // With two candidates a stable sort by score only puts y first when it is lower by more than a tie.
        const bool yFirst = x && y->score() < x->score() - kScoreTie;
        ordered.insert(yFirst ? ordered.begin() : ordered.end(), *y);
    }
    const QRectF standardized = standardizedRect(frame);
    GamepadAlignmentGuide guide;
    for (const GamepadAlignmentSnapCandidate& candidate : ordered) {
        const double at = coordinate(standardized, candidate.axis, candidate.movingAnchor);
        // If the frame snapped to a line at 300 but the canvas fit moved its anchor to 298, the
        // line is left out.
        if (!(std::abs(at - candidate.targetCoordinate) <= kLineHoldDistance))
            continue;
        const bool isX = candidate.axis == GamepadAlignmentSnapAxis::x;
        // The trailing number is the line's index in the guide, counted over the lines that hold.
        const QString id = (isX ? QStringLiteral("x-") : QStringLiteral("y-")) +
                           alignmentAnchorName(candidate.movingAnchor) + QLatin1Char('-') +
                           alignmentAnchorName(candidate.targetAnchor) + QLatin1Char('-') +
                           QString::number(guide.lines.size());
        guide.lines.push_back(
            {id,
             isX ? GamepadAlignmentLineOrientation::vertical : GamepadAlignmentLineOrientation::horizontal,
             candidate.targetCoordinate, candidate.targetFrame});
    }
    // This return also protects the call to front() below, which needs at least one line.
    if (guide.lines.empty())
        return std::nullopt;
    guide.selectedFrame = frame;
    // The primary target comes from the first line that holds, which need not be the best-scoring
    // candidate.
    guide.primaryTargetFrame = guide.lines.front().targetFrame;
    return guide;
}

}  // namespace tavelo
