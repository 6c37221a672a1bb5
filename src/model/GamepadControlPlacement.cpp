/*
 * Finds places for controls on the canvas so that they do not overlap, sorts them, and limits how
 * far a nudged group may move. Layout runs through the controls in order: each is fitted into the
 * canvas, then moved to the nearest free candidate beside or in line with those already placed. A
 * group move is first cut back to the canvas and then shortened until it clears the controls that
 * stay put. Both paths share one overlap test, in which frames that merely touch are free.
 */
#include "model/GamepadControlPlacement.h"

#include <algorithm>
#include <limits>

#include "model/GamepadCanvasPlacementRules.h"
#include "model/OrderableSortKey.h"

namespace tavelo {

namespace {

// Candidates closer than this to one already kept are the same place.
constexpr double kCandidateMergeDistance = 0.5;  // points
// Offsets at most this large in both components are no move at all.
constexpr double kNegligibleOffset = 0.001;  // points

// Edge-aligned and adjoining positions on one axis, fitted into the canvas, near duplicates merged.
std::vector<double> axisCandidates(double fittedMin, double extent, double canvasExtent,
                                   const std::vector<QRectF>& placed, double spacing, bool horizontal) {
    std::vector<double> raw;
    raw.reserve(3 + 4 * placed.size());
    // Comes first so that merging keeps it: a control that needs to move on one axis only can hold
    // its place on the other.
    raw.push_back(fittedMin);
    if (extent >= canvasExtent) {
        // An oversized control has a single place on this axis, the middle: 400 points on a canvas
        // of 300 start at -50.
        raw.push_back((canvasExtent - extent) / 2);
    } else {
        raw.push_back(0);
        raw.push_back(canvasExtent - extent);
    }
    for (const QRectF& f : placed) {
        const double min = horizontal ? f.left() : f.top();
        const double max = horizontal ? f.right() : f.bottom();
        // The four places are before, after, and flush with either edge. For a placed span from
        // 100 to 150, an extent of 40 and a spacing of 10 they are 50, 160, 100 and 110.
        raw.push_back(min - spacing - extent);
        raw.push_back(max + spacing);
        raw.push_back(min);
        raw.push_back(max - extent);
    }
    std::vector<double> kept;
    kept.reserve(raw.size());
    for (const double candidate : raw) {
        // Fitted before the duplicate test, because candidates beyond the canvas all land on its
        // edges and would otherwise be tried repeatedly.
        const double fitted = originInsideCanvasCentringOversized(candidate, extent, canvasExtent);
        const bool duplicate = std::any_of(kept.begin(), kept.end(), [&](double k) {
            return std::abs(k - fitted) < kCandidateMergeDistance;
        });
        if (!duplicate)
            kept.push_back(fitted);
    }
    return kept;
}

}  // namespace

// The comparisons are strict, so a gap of exactly s is free. With s at 10 and a frame ending at
// 150, one starting at 160 is clear on that axis and one at 159 is not. Overlap needs both axes.
bool frameOverlapsAny(const std::vector<QRectF>& frames, const QRectF& r, double s) {
    return std::any_of(frames.begin(), frames.end(), [&](const QRectF& f) {
        return r.left() < f.right() + s && f.left() < r.right() + s && r.top() < f.bottom() + s &&
               f.top() < r.bottom() + s;
    });
}

bool anyFrameOverlapsAny(const std::vector<QRectF>& frames, const std::vector<QRectF>& obstacles) {
    return std::any_of(frames.begin(), frames.end(),
                       [&](const QRectF& frame) { return frameOverlapsAny(obstacles, frame, 0); });
}

// Tries the fitted frame, then every pairing of the x and y candidates, and gives none when no
// pairing is free. With 10 placed frames there are up to 43 candidates per axis, so up to 1849
// pairings, each tested against the placed frames.
std::optional<QRectF> nonOverlappingFrame(const std::vector<QRectF>& placed, const QRectF& wanted,
                                          QSizeF canvas, double spacing) {
    const QRectF fitted = frameInsideCanvasCentringOversized(wanted, canvas);
    if (!frameOverlapsAny(placed, fitted, spacing))
        return fitted;

    const double w = fitted.width();
    const double h = fitted.height();
    const std::vector<double> xs = axisCandidates(fitted.left(), w, canvas.width(), placed, spacing, true);
    const std::vector<double> ys = axisCandidates(fitted.top(), h, canvas.height(), placed, spacing, false);
    const QPointF target = fitted.center();

    std::optional<QRectF> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const double x : xs) {
        for (const double y : ys) {
            const QRectF candidate(x, y, w, h);
            const QPointF d = candidate.center() - target;
            // The squared distance orders candidates just as the distance would, without a root.
            const double distance = d.x() * d.x() + d.y() * d.y();
            // Only a strictly nearer candidate replaces the first free one found, so a candidate that is
            // not nearer needs no overlap test.
            if (best && !(distance < bestDistance))
                continue;
            if (frameOverlapsAny(placed, candidate, spacing))
                continue;
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Order is priority: earlier controls keep their places and later ones make way for them.
std::vector<GamepadResolvedControl> layoutResolvedControls(std::vector<GamepadResolvedControl> controls,
                                                           QSizeF canvas) {
    std::vector<QRectF> placed;
    placed.reserve(controls.size());
    // At least 1, so that the division below is defined for an empty canvas.
    const double width = std::max(canvas.width(), 1.0);
    const double height = std::max(canvas.height(), 1.0);
    for (GamepadResolvedControl& control : controls) {
        const QRectF own = control.frame();
        // With no free place the control goes to its fitted frame and overlaps; it is still
        // recorded below, so later controls avoid it.
        const QRectF frame = nonOverlappingFrame(placed, own, canvas, 0)
                                 .value_or(frameInsideCanvasCentringOversized(own, canvas));
        control.center = frame.center();
        control.normalizedCenter = QPointF(control.center.x() / width, control.center.y() / height);
        placed.push_back(frame);
    }
    return controls;
}

void sortResolvedControlsByLayerOrder(std::vector<GamepadResolvedControl>& controls,
                                      const GamepadLayerOrderTable& positions) {
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const GamepadResolvedControl& a, const GamepadResolvedControl& b) {
                         return precedesInLayerOrder(a.id, b.id, positions);
                     });
}

void sortResolvedControlsByCenter(std::vector<GamepadResolvedControl>& controls, bool byY) {
    const auto key = [byY](const GamepadResolvedControl& control) {
        return orderableSortKey(byY ? control.center.y() : control.center.x());
    };
    // Stable, so controls with equal keys keep the order they came in.
    std::stable_sort(
        controls.begin(), controls.end(),
        [&key](const GamepadResolvedControl& a, const GamepadResolvedControl& b) { return key(a) < key(b); });
}

// Offsets count from where the nudge began, not from the last step, so repeated calls do not add
// up.
std::vector<QRectF> offsetSnapshotFrames(const std::vector<GamepadControlNudgeSnapshot>& snapshots,
                                         QPointF offset) {
    std::vector<QRectF> frames;
    frames.reserve(snapshots.size());
    for (const GamepadControlNudgeSnapshot& snapshot : snapshots)
        frames.push_back(snapshot.frame().translated(offset));
    return frames;
}

QPointF collisionFreeGroupOffset(const std::vector<GamepadControlNudgeSnapshot>& snapshots,
                                 const std::set<GamepadControlIdentity>& moving,
                                 const std::vector<GamepadResolvedControl>& controls, QPointF offset,
                                 QSizeF canvas) {
    std::vector<QRectF> obstacles;
    obstacles.reserve(controls.size());
    for (const GamepadResolvedControl& control : controls) {
        // The moving controls are left out, or the group would collide with its own current
        // places.
        if (!moving.contains(control.id))
            obstacles.push_back(control.frame());
    }
    return collisionFreeGroupOffset(snapshots, obstacles, offset, canvas);
}

QPointF collisionFreeGroupOffset(const std::vector<GamepadControlNudgeSnapshot>& snapshots,
                                 const std::vector<QRectF>& obstacles, QPointF offset, QSizeF canvas) {
    // Takes the frames unmoved, since the limits are worked out from the starting places. The
    // result can be a move even for a zero offset, when the group starts partly outside the
    // canvas.
    const QPointF clamped =
        groupOffsetInsideCanvasFarEdgeWins(offsetSnapshotFrames(snapshots, QPointF(0, 0)), offset, canvas);
    if (std::abs(clamped.x()) <= kNegligibleOffset && std::abs(clamped.y()) <= kNegligibleOffset)
        return QPointF(0, 0);
    // Only the landing place is tested, not the way there.
    if (!anyFrameOverlapsAny(offsetSnapshotFrames(snapshots, clamped), obstacles))
        return clamped;

    // Both components shrink by the same fraction, which keeps the direction: (40, 20) at 0.25
    // becomes (10, 5). When no fraction is found, the group stays where it started.
    const std::optional<double> fraction = largestFittingFraction([&](double t) {
        return !anyFrameOverlapsAny(offsetSnapshotFrames(snapshots, clamped * t), obstacles);
    });
    return fraction ? clamped * *fraction : QPointF(0, 0);
}

}  // namespace tavelo
